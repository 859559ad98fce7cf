#include "site/SiteGalleryRoutes.h"

#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFile.h"

#include <pugixml.hpp>

#include <regex>

namespace qm {

namespace {

LocalSiteReply refusal(int status, const std::string& why)
{
    return LocalSiteReply::xml("<result><error>" + why + "</error></result>", status);
}

bool isPlainId(const std::string& id)
{
    static const std::regex PLAIN("[A-Za-z0-9_-]{1,64}");
    return std::regex_match(id, PLAIN);
}

bool isSavedList(const std::string& text)
{
    pugi::xml_document document;
    return document.load_buffer(text.data(), text.size()) &&
           std::string_view(document.document_element().name()) == "characters";
}

}  // namespace

SiteGalleryRoutes::SiteGalleryRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder)
    : m_accounts(std::move(accounts)), m_folder(std::move(folder))
{
}

std::shared_ptr<SiteGalleryRoutes> SiteGalleryRoutes::install(LocalSite& site,
                                                              std::shared_ptr<const SiteAccountRoutes> accounts,
                                                              std::string folder)
{
    auto routes = std::make_shared<SiteGalleryRoutes>(std::move(accounts), std::move(folder));
    site.addRoute(FETCH_PATH, [routes](const LocalSiteRequest& request) { return routes->fetch(request); });
    site.addRoute(SAVE_PATH, [routes](const LocalSiteRequest& request) { return routes->save(request); });
    return routes;
}

LocalSiteReply SiteGalleryRoutes::fetch(const LocalSiteRequest& request) const
{
    static const std::string SUFFIX = ".xml";
    const std::string name = request.path.substr(FETCH_PATH.size());
    if (request.method != "GET") return refusal(405, "method not allowed");
    if (name.size() <= SUFFIX.size() || name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0) {
        return refusal(404, "no such gallery");
    }
    const std::string id = name.substr(0, name.size() - SUFFIX.size());
    if (!isPlainId(id)) return refusal(400, "bad login id");
    if (id != m_accounts->signedInId(request)) return refusal(403, "not your gallery");
    const std::optional<std::string> list = storedList(id);
    return list ? LocalSiteReply::xml(*list) : refusal(404, "no gallery saved yet");
}

LocalSiteReply SiteGalleryRoutes::save(const LocalSiteRequest& request) const
{
    if (request.method != "POST") return refusal(405, "method not allowed");
    const std::string id = m_accounts->signedInId(request);
    if (id.empty() || request.formValue("userID") != id) return refusal(403, "not signed in as this user");
    const std::string list = request.formValue("xml");
    if (!isSavedList(list)) return refusal(400, "not a saved list");
    if (!SiteFile::replace(fileOf(id), list)) return refusal(500, "could not store the list");
    return LocalSiteReply::xml("<result success=\"true\"><error/></result>");
}

std::optional<std::string> SiteGalleryRoutes::storedList(const std::string& loginId) const
{
    return SiteFile::read(fileOf(loginId));
}

std::filesystem::path SiteGalleryRoutes::fileOf(const std::string& loginId) const
{
    return std::filesystem::path(m_folder) / (loginId + ".xml");
}

}  // namespace qm
