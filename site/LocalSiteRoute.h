#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

namespace qm {

// One page or service of the local test site. Each part of the site (loader fixtures, sign-in, gallery,
// unlock, e-mail, forum upload, analytics) brings its own routes and adds them with LocalSite::addRoute.
class LocalSiteRoute {
public:
    virtual ~LocalSiteRoute() = default;
    virtual LocalSiteReply handle(const LocalSiteRequest& request) = 0;
};

}  // namespace qm
