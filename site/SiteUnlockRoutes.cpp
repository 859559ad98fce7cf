/*
 * Answers the two unlock requests from one XML file per user. Both handlers take the same path:
 * check the method, ask m_accounts who is signed in, then under m_mutex read the file with
 * stored(), change the list and write it back with store() if it changed. xmlOf() makes both the
 * file and the list reply, so what is kept and what is answered share one format. A file that
 * cannot be read ends the request before anything is written over it.
 */
#include "site/SiteUnlockRoutes.h"

#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

namespace qm {

namespace {

LocalSiteReply resultReply(const std::string& result, int status = 200)
{
    return LocalSiteReply::xml("<response><result>" + result + "</result></response>", status);
}

// Accepts a whole non-negative decimal number and nothing else: "12" gives 12, while "", "12a",
// "-1" and a number too large for int give none. The request's objid and the ids in the file go
// through the same test.
std::optional<int> objectIdOf(const std::string& text)
{
    int id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc{} || stop != end || id < 0) return std::nullopt;
    return id;
}

}  // namespace

SiteUnlockRoutes::SiteUnlockRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder)
    : m_accounts(std::move(accounts)), m_folder(std::move(folder))
{
}

std::shared_ptr<SiteUnlockRoutes> SiteUnlockRoutes::install(LocalSite& site,
                                                            std::shared_ptr<const SiteAccountRoutes> accounts,
                                                            std::string folder)
{
    // Both handlers hold the shared pointer, so the service lives at least as long as either of
    // them.
    auto routes = std::make_shared<SiteUnlockRoutes>(std::move(accounts), std::move(folder));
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
    // Held from the read to the write: two adds at once would otherwise start from the same list,
    // and the later write would drop the other's item.
    const std::lock_guard lock(m_mutex);
    std::optional<Items> items = stored(user);
    if (!items) return resultReply("failure", 500);
    // A repeated add succeeds without a write, so an item already listed does not turn new again.
    const bool known = std::any_of(items->begin(), items->end(), [&](const Unlocked& each) { return each.objectId == *id; });
    if (known) return resultReply("success");
    items->push_back({*id, true});
    return store(user, *items) ? resultReply("success") : resultReply("failure", 500);
}

LocalSiteReply SiteUnlockRoutes::list(const LocalSiteRequest& request)
{
    if (request.method != "GET") return resultReply("failure", 405);
    const std::string user = m_accounts->signedInId(request);
    if (user.empty()) return resultReply("failure", 403);
    const std::lock_guard lock(m_mutex);
    std::optional<Items> items = stored(user);
    if (!items) return resultReply("failure", 500);
    // Made before the flags are cleared, so the reply still shows newAsset="1" while the file gets
    // "0".
    const std::string answer = xmlOf(*items);
    const bool hadNew = std::any_of(items->begin(), items->end(), [](const Unlocked& item) { return item.isNew; });
    for (Unlocked& item : *items) item.isNew = false;
    // Told once: an item stays new only while the list that says so cannot be kept.
    if (hadNew && !store(user, *items)) return resultReply("failure", 500);
    return LocalSiteReply::xml(answer);
}

std::optional<SiteUnlockRoutes::Items> SiteUnlockRoutes::stored(const std::string& loginId) const
{
    const std::string path = fileOf(loginId);
    // No file is an empty list rather than an error; otherwise a new user's first add would fail.
    if (!std::filesystem::exists(path)) return Items{};
    const std::optional<std::string> text = SiteFile::read(path);
    pugi::xml_document document;
    if (!text || !document.load_buffer(text->data(), text->size()) ||
        std::string_view(document.document_element().name()) != "objects") {
        return std::nullopt;
    }
    Items items;
    for (const pugi::xml_node object : document.document_element().children("object")) {
        const std::optional<int> id = objectIdOf(object.attribute("id").value());
        // One bad id rejects the whole file; skipping the entry would lose it at the next store.
        if (!id) return std::nullopt;
        items.push_back({*id, object.attribute("newAsset").as_bool()});
    }
    return items;
}

// The list as the site answers it and keeps it.
std::string SiteUnlockRoutes::xmlOf(const Items& items)
{
    pugi::xml_document document;
    pugi::xml_node objects = document.append_child("objects");
    for (const Unlocked& item : items) {
        pugi::xml_node object = objects.append_child("object");
        object.append_attribute("id").set_value(item.objectId);
        object.append_attribute("newAsset").set_value(item.isNew ? "1" : "0");
    }
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

bool SiteUnlockRoutes::store(const std::string& loginId, const Items& items) const
{
    return SiteFile::replace(fileOf(loginId), xmlOf(items));
}

// The login id is the site's own plain id (letters, digits, '-', '_'), never the request's text.
std::string SiteUnlockRoutes::fileOf(const std::string& loginId) const
{
    return (std::filesystem::path(m_folder) / (loginId + ".xml")).string();
}

}  // namespace qm
