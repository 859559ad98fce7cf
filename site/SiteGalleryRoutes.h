#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class LocalSite;
class SiteAccountRoutes;

// The site's saved galleries, one file per login id in a folder: GET <FETCH_PATH><id>.xml returns the list
// (404 when none was saved yet, as the show's site answers), a POST of `userID` and `xml` to SAVE_PATH stores the
// list whole. Both only for the signed-in user's own id.
class SiteGalleryRoutes {
public:
    static inline const std::string FETCH_PATH = "/gallery/";
    static inline const std::string SAVE_PATH = "/save";

    SiteGalleryRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder);

    // Makes the service and adds its two routes to the site.
    static std::shared_ptr<SiteGalleryRoutes> install(LocalSite& site,
                                                      std::shared_ptr<const SiteAccountRoutes> accounts,
                                                      std::string folder);

    LocalSiteReply fetch(const LocalSiteRequest& request) const;
    LocalSiteReply save(const LocalSiteRequest& request) const;
    // The list stored for the id as the site keeps it; none when nothing was saved.
    std::optional<std::string> storedList(const std::string& loginId) const;

private:
    std::filesystem::path fileOf(const std::string& loginId) const;

    std::shared_ptr<const SiteAccountRoutes> m_accounts;
    std::string m_folder;
};

}  // namespace qm
