#include "site/SiteAnalyticsRoutes.h"

#include "core/tracking/AnalyticsTracker.h"
#include "site/LocalSite.h"

namespace qm {

SiteAnalyticsRoutes::SiteAnalyticsRoutes(LocalSite& site) : m_site(site)
{
    // The list is shared with the route, so the site may outlive this object.
    site.addRoute(AnalyticsTracker::TRACK_PATH, [views = m_pageViews](const LocalSiteRequest& request) {
        views->add(request);
        return LocalSiteReply::text("ok");
    });
}

std::string SiteAnalyticsRoutes::trackingServer() const
{
    return m_site.url("");
}

}  // namespace qm
