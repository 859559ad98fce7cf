#pragma once

#include "site/LocalSiteRequestLog.h"

#include <memory>
#include <string>

namespace qm {

class LocalSite;

// The analytics service of the local test site: takes the page views the analytics client sends and keeps
// the latest of them, in the order they came, for tests to read.
class SiteAnalyticsRoutes {
public:
    explicit SiteAnalyticsRoutes(LocalSite& site);

    // The value to configure as `trackingServer` so that views come here (once the site listens).
    std::string trackingServer() const;
    // The latest requests to the page-view address, their queries decoded.
    const LocalSiteRequestLog::Entries& pageViews() const { return m_pageViews->entries(); }

private:
    const LocalSite& m_site;
    std::shared_ptr<LocalSiteRequestLog> m_pageViews = std::make_shared<LocalSiteRequestLog>();
};

}  // namespace qm
