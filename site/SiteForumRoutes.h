#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class LocalSite;
class SiteAccountRoutes;

// The site's forum avatar service: a POST to PATH with `emotion` (1 to MAX_EMOTION) in the query and a PNG
// as the whole body stores that picture for the signed-in user, one folder per login id. It answers
// `<response><result>success</result></response>`, or `failure` with a status that says why.
class SiteForumRoutes {
public:
    static inline const std::string PATH = "/forum/upload";
    static constexpr int MAX_EMOTION = 99;

    SiteForumRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder);
    // Makes the service and adds its route to the site.
    static std::shared_ptr<SiteForumRoutes> install(LocalSite& site, std::shared_ptr<const SiteAccountRoutes> accounts,
                                                    std::string folder);

    LocalSiteReply upload(const LocalSiteRequest& request) const;
    // The picture stored for the user and emotion; none when nothing was stored.
    std::optional<std::vector<std::uint8_t>> storedPicture(const std::string& loginId, int emotion) const;

private:
    std::string fileOf(const std::string& loginId, int emotion) const;

    std::shared_ptr<const SiteAccountRoutes> m_accounts;
    std::string m_folder;
};

}  // namespace qm
