#include "site/SiteUnlockRoutes.h"

#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace qm {

namespace {

LocalSiteReply resultReply(const std::string& result, int status = 200)
{
    return LocalSiteReply::xml("<response><result>" + result + "</result></response>", status);
}

std::optional<int> objectIdOf(const std::string& text)
{
    int id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc{} || stop != end || id < 0) return std::nullopt;
    return id;
}

}  // namespace

SiteUnlockRoutes::SiteUnlockRoutes(std::shared_ptr<const SiteAccountRoutes> accounts) : m_accounts(std::move(accounts))
{
}

std::shared_ptr<SiteUnlockRoutes> SiteUnlockRoutes::install(LocalSite& site,
                                                            std::shared_ptr<const SiteAccountRoutes> accounts)
{
    auto routes = std::make_shared<SiteUnlockRoutes>(std::move(accounts));
    site.addRoute(ADD_PATH, [routes](const LocalSiteRequest& request) { return routes->add(request); });
    site.addRoute(LIST_PATH, [routes](const LocalSiteRequest& request) { return routes->list(request); });
    return routes;
}

LocalSiteReply SiteUnlockRoutes::add(const LocalSiteRequest& request)
{
    if (request.method != "GET") return resultReply("failure", 405);
    const std::string user = m_accounts->signedInId(request);
    if (user.empty()) return resultReply("failure", 403);
    const std::optional<int> id = objectIdOf(request.queryValue("objid"));
    if (!id) return resultReply("failure", 400);
    const std::lock_guard lock(m_mutex);
    std::vector<Unlocked>& items = m_unlocked[user];
    const bool known = std::any_of(items.begin(), items.end(), [&](const Unlocked& each) { return each.objectId == *id; });
    if (!known) items.push_back({*id, true});
    return resultReply("success");
}

LocalSiteReply SiteUnlockRoutes::list(const LocalSiteRequest& request)
{
    if (request.method != "GET") return resultReply("failure", 405);
    const std::string user = m_accounts->signedInId(request);
    if (user.empty()) return resultReply("failure", 403);
    const std::lock_guard lock(m_mutex);
    std::string body = "<objects>";
    for (Unlocked& item : m_unlocked[user]) {
        body += "<object id=\"" + std::to_string(item.objectId) + "\" newAsset=\"" + (item.isNew ? "1" : "0") + "\"/>";
        item.isNew = false;
    }
    return LocalSiteReply::xml(body + "</objects>");
}

}  // namespace qm
