#pragma once

#include "site/LocalSiteRoute.h"

#include <functional>
#include <utility>

namespace qm {

// A route made of one function, for the small fixed answers of tests.
class LocalSiteFunctionRoute : public LocalSiteRoute {
public:
    using Handler = std::function<LocalSiteReply(const LocalSiteRequest&)>;

    explicit LocalSiteFunctionRoute(Handler handler) : m_handler(std::move(handler)) {}
    LocalSiteReply handle(const LocalSiteRequest& request) override { return m_handler(request); }

private:
    Handler m_handler;
};

}  // namespace qm
