#include "site/SiteMailRoutes.h"

#include "core/util/AsciiText.h"
#include "platform/media/Md5.h"
#include "site/LocalSite.h"
#include "site/SiteFile.h"
#include "site/SiteMimeMessage.h"
#include "site/SiteMultipartForm.h"
#include "site/SitePicture.h"

#include <pugixml.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <regex>

namespace qm {

namespace {

LocalSiteReply result(bool success, const std::string& why = {}, int status = 200)
{
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("result");
    node.append_attribute("success").set_value(success ? "true" : "false");
    if (!why.empty()) node.append_child("error").text().set(why.c_str());
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    LocalSiteReply reply = LocalSiteReply::text(text.str(), status);
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
}

// A plain address, so it can stand in the message's To header: no blanks, brackets or line breaks.
bool isAddress(const std::string& text)
{
    static const std::regex ADDRESS(R"([A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*)");
    return text.size() <= SiteMailRoutes::MAX_ADDRESS_LENGTH && std::regex_match(text, ADDRESS);
}

std::string utcTime(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// The message with the picture shown where the marker stands (every place it stands); false when it stands
// nowhere.
bool showPicture(std::string& html, const std::string& marker)
{
    if (marker.empty()) return false;
    const std::string picture = "<img src=\"cid:" + SiteMailRoutes::PICTURE_ID + "\" alt=\"avatar\">";
    bool isShown = false;
    for (std::size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + picture.size())) {
        html.replace(at, marker.size(), picture);
        isShown = true;
    }
    return isShown;
}

}  // namespace

SiteMailRoutes::SiteMailRoutes(Settings settings, std::string outboxFolder)
    : m_settings(std::move(settings)), m_folder(std::move(outboxFolder))
{
}

std::shared_ptr<SiteMailRoutes> SiteMailRoutes::install(LocalSite& site, Settings settings, std::string outboxFolder)
{
    auto routes = std::make_shared<SiteMailRoutes>(std::move(settings), std::move(outboxFolder));
    site.addRoute(PATH, routes);
    return routes;
}

SiteMailRoutes::Settings SiteMailRoutes::settingsIn(const std::string& configFile)
{
    pugi::xml_document config;
    if (!config.load_file(configFile.c_str())) return {};
    const pugi::xml_node section = config.document_element().child("emailScrim");
    return {section.child("checkWord").text().get(), section.child("imageReplaceTag").text().get()};
}

LocalSiteReply SiteMailRoutes::handle(const LocalSiteRequest& request)
{
    if (request.method != "POST") return LocalSiteReply::text("method not allowed", 405);
    if (m_settings.checkWord.empty()) return result(false, "the service has no check word", 503);
    const std::string to = request.queryValue("to");
    const std::string from = request.queryValue("from");
    if (request.queryValue("check") != Md5::hex(to + m_settings.checkWord + from)) return result(false, "wrong check", 403);
    if (!isAddress(to)) return result(false, "the recipient is not an address", 400);
    return accept(request);
}

LocalSiteReply SiteMailRoutes::accept(const LocalSiteRequest& request)
{
    const std::optional<std::string> boundary = SiteMultipartForm::boundaryOf(request.header("content-type"));
    const std::optional<SiteMultipartForm> form =
        boundary ? SiteMultipartForm::parse(request.body, *boundary) : std::nullopt;
    const SiteMultipartForm::Part* message = form ? form->find("name", "message") : nullptr;
    const SiteMultipartForm::Part* picture = form ? form->find("filename", "avatar.png") : nullptr;
    if (!message || !picture || !SitePicture::isPng(picture->content)) return result(false, "not a message with a picture", 400);
    SiteMimeMessage mail;
    mail.to = request.queryValue("to");
    mail.sender = request.queryValue("from");
    mail.html = message->text();
    if (showPicture(mail.html, m_settings.imageMarker)) mail.pictureId = PICTURE_ID;
    mail.png = picture->content;
    mail.date = utcTime("%a, %d %b %Y %H:%M:%S +0000");
    mail.messageId = AsciiText::randomHex(24) + "@quillmoor.invalid";
    mail.boundary = "quillmoor-" + AsciiText::randomHex(24);
    const std::string path = writeMessage(mail.text());
    if (path.empty()) return result(false, "the outbox cannot be written", 500);
    m_written.push_back(path);
    if (m_written.size() > MAX_LISTED) m_written.pop_front();
    return result(true);
}

// A new file each time: the second it was written, this run's count and a random part, so no name of another
// run or of the same second is taken. Should a name be taken all the same, a few more are tried.
std::string SiteMailRoutes::writeMessage(const std::string& text)
{
    static constexpr int NAME_TRIES = 8;
    const std::string stem = m_folder + "/" + utcTime("%Y%m%d-%H%M%S") + "-";
    std::error_code error;
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        char serial[24];
        std::snprintf(serial, sizeof serial, "%06llu", static_cast<unsigned long long>(++m_serial));
        const std::string path = stem + serial + "-" + AsciiText::randomHex(8) + ".eml";
        if (std::filesystem::exists(path, error)) continue;
        return SiteFile::replace(path, text) ? path : std::string();
    }
    return {};
}

}  // namespace qm
