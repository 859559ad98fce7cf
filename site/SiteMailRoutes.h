#pragma once

#include "site/LocalSiteRoute.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace qm {

class LocalSite;

// The site's e-mail service: a POST to PATH with `to`, `from` and `check` in the query and a multipart form
// holding the `message` text and the picture file. It accepts a mail only when the check is the MD5 of
// recipient, check word and sender, the recipient is an address and the file is a PNG that decodes, and then
// writes it as a MIME message into the outbox folder instead of sending it. The query is read by RFC 3986
// rules: "+" is itself, never a space. Replies: `<result success="true"/>`, or success "false" with the reason.
class SiteMailRoutes : public LocalSiteRoute {
public:
    static inline const std::string PATH = "/email";
    static constexpr std::size_t MAX_ADDRESS_LENGTH = 254;
    static constexpr std::size_t MAX_LISTED = 100;

    static inline const std::string PICTURE_ID = "avatar@quillmoor.invalid";

    // What the program's configuration shares with the service: the check word (`emailScrim/checkWord`; an empty
    // one refuses every mail) and the marker that stands in a message where the picture belongs
    // (`emailScrim/imageReplaceTag`; empty: the picture is only attached).
    struct Settings {
        std::string checkWord;
        std::string imageMarker;
    };

    SiteMailRoutes(Settings settings, std::string outboxFolder);

    // Makes the service and adds it to the site at PATH.
    static std::shared_ptr<SiteMailRoutes> install(LocalSite& site, Settings settings, std::string outboxFolder);
    // Both empty when the file is missing.
    static Settings settingsIn(const std::string& configFile);

    LocalSiteReply handle(const LocalSiteRequest& request) override;

    // The latest message files written (at most MAX_LISTED), oldest first.
    const std::deque<std::string>& outbox() const { return m_written; }

private:
    LocalSiteReply accept(const LocalSiteRequest& request);
    std::string writeMessage(const std::string& text);

    Settings m_settings;
    std::string m_folder;
    std::deque<std::string> m_written;
    std::uint64_t m_serial = 0;
};

}  // namespace qm
