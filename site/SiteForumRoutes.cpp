#include "site/SiteForumRoutes.h"

#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFile.h"
#include "site/SitePicture.h"

#include <charconv>
#include <filesystem>

namespace qm {

namespace {

LocalSiteReply resultReply(const std::string& result, int status = 200)
{
    LocalSiteReply reply = LocalSiteReply::text("<response><result>" + result + "</result></response>", status);
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
}

// 1 to MAX_EMOTION written as plain digits; anything else is none.
std::optional<int> emotionOf(const std::string& text)
{
    int emotion = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, emotion);
    if (text.empty() || text.front() == '+' || error != std::errc{} || stop != end) return std::nullopt;
    if (emotion < 1 || emotion > SiteForumRoutes::MAX_EMOTION) return std::nullopt;
    return emotion;
}

}  // namespace

SiteForumRoutes::SiteForumRoutes(std::shared_ptr<const SiteAccountRoutes> accounts, std::string folder)
    : m_accounts(std::move(accounts)), m_folder(std::move(folder))
{
}

std::shared_ptr<SiteForumRoutes> SiteForumRoutes::install(LocalSite& site,
                                                          std::shared_ptr<const SiteAccountRoutes> accounts,
                                                          std::string folder)
{
    auto routes = std::make_shared<SiteForumRoutes>(std::move(accounts), std::move(folder));
    site.addRoute(PATH, [routes](const LocalSiteRequest& request) { return routes->upload(request); });
    return routes;
}

LocalSiteReply SiteForumRoutes::upload(const LocalSiteRequest& request) const
{
    if (request.method != "POST") return resultReply("failure", 405);
    const std::string id = m_accounts->signedInId(request);
    if (id.empty()) return resultReply("failure", 403);
    const std::optional<int> emotion = emotionOf(request.queryValue("emotion"));
    if (!emotion || !SitePicture::isPng(request.body)) return resultReply("failure", 400);
    if (!SiteFile::replace(fileOf(id, *emotion), request.body)) return resultReply("failure", 500);
    return resultReply("success");
}

std::optional<std::vector<std::uint8_t>> SiteForumRoutes::storedPicture(const std::string& loginId, int emotion) const
{
    const std::optional<std::string> bytes = SiteFile::read(fileOf(loginId, emotion));
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// The login id is the site's own plain id (letters, digits, '-', '_'), never the request's text.
std::string SiteForumRoutes::fileOf(const std::string& loginId, int emotion) const
{
    return (std::filesystem::path(m_folder) / loginId / ("emotion" + std::to_string(emotion) + ".png")).string();
}

}  // namespace qm
