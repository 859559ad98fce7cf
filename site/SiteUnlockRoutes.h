#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class LocalSite;
class SiteAccountRoutes;

// The site's unlock service, keeping each signed-in user's unlocked items in a file per login id in its
// folder, so they outlive the site as the saved galleries do. A GET of ADD_PATH with `objid` (a catalogue
// object id) adds the item, answering `<response><result>success</result></response>`; a GET of LIST_PATH
// answers every item the user unlocked, `<objects><object id=".." newAsset="1|0"/>..</objects>`, an item
// counting as new on the first list after it was added. A stored file that cannot be read is kept as it is and
// the user's requests fail until it is mended.
class SiteUnlockRoutes {
public:
    static inline const std::string ADD_PATH = "/unlock/add";
    static inline const std::string LIST_PATH = "/unlock/list";

    SiteUnlockRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder);
    // Makes the service and adds its two routes to the site.
    static std::shared_ptr<SiteUnlockRoutes> install(LocalSite& site, std::shared_ptr<const SiteAccountRoutes> accounts,
                                                     std::string folder);

    LocalSiteReply add(const LocalSiteRequest& request);
    LocalSiteReply list(const LocalSiteRequest& request);

private:
    struct Unlocked {
        int objectId = 0;
        bool isNew = true;
    };
    using Items = std::vector<Unlocked>;

    // In the order added; empty when nothing was unlocked yet, none when the file cannot be read.
    std::optional<Items> stored(const std::string& loginId) const;
    bool store(const std::string& loginId, const Items& items) const;
    static std::string xmlOf(const Items& items);
    std::string fileOf(const std::string& loginId) const;

    std::shared_ptr<const SiteAccountRoutes> m_accounts;
    std::string m_folder;
    std::mutex m_mutex;
};

}  // namespace qm
