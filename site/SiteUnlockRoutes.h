#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qm {

class LocalSite;
class SiteAccountRoutes;

// The site's unlock service, keeping each signed-in user's unlocked items for as long as the site runs. A GET
// of ADD_PATH with `objid` (a catalogue object id) adds the item, answering
// `<response><result>success</result></response>`; a GET of LIST_PATH answers every item the user unlocked,
// `<objects><object id=".." newAsset="1|0"/>..</objects>`, an item counting as new on the first list after it
// was added.
class SiteUnlockRoutes {
public:
    static inline const std::string ADD_PATH = "/unlock/add";
    static inline const std::string LIST_PATH = "/unlock/list";

    explicit SiteUnlockRoutes(std::shared_ptr<const SiteAccountRoutes> accounts);
    // Makes the service and adds its two routes to the site.
    static std::shared_ptr<SiteUnlockRoutes> install(LocalSite& site, std::shared_ptr<const SiteAccountRoutes> accounts);

    LocalSiteReply add(const LocalSiteRequest& request);
    LocalSiteReply list(const LocalSiteRequest& request);

private:
    struct Unlocked {
        int objectId = 0;
        bool isNew = true;
    };

    std::shared_ptr<const SiteAccountRoutes> m_accounts;
    std::mutex m_mutex;
    // By login id, in the order added.
    std::map<std::string, std::vector<Unlocked>> m_unlocked;
};

}  // namespace qm
