#pragma once

#include "site/LocalSiteRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class LocalSite;

// The analytics service of the local test site: takes the page views the analytics client sends and keeps
// them, in the order they came, for tests to read.
class SiteAnalyticsRoutes {
public:
    explicit SiteAnalyticsRoutes(LocalSite& site);

    // The value to configure as `trackingServer` so that views come here (once the site listens).
    std::string trackingServer() const;
    // Every request to the page-view address, its query decoded.
    const std::vector<LocalSiteRequest>& pageViews() const { return *m_pageViews; }

private:
    const LocalSite& m_site;
    std::shared_ptr<std::vector<LocalSiteRequest>> m_pageViews = std::make_shared<std::vector<LocalSiteRequest>>();
};

}  // namespace qm
