#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/net/UrlRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The one request of the e-mail dialog: the message made from the configured template, the service address
// with the recipient, the sender and their check digest in the query, and the multipart body with the message
// and the picture. The check word is a setting of the `emailScrim` section shared with the service; it is
// never written anywhere but into the digest.
class EmailRequest {
public:
    static inline const std::string SENDER_TAG = "*FROMNAME*";
    static inline const std::string DEVICE_TAG = "*MY DEVICE*";
    static inline const std::string FILE_NAME = "avatar.png";
    // The service reads the picture under this type, although the bytes are PNG.
    static inline const std::string FILE_TYPE = "image/jpg";
    static constexpr std::size_t CHECK_WORD_LENGTH = 7;

    // `section` is the `emailScrim` section read in the current environment.
    explicit EmailRequest(ConfigReader section);

    // The template with both tags replaced in one pass (the sender's text HTML-escaped, so it stays text in
    // the mail), then the picture's marker and the closing text.
    std::string messageText(const std::string& sender) const;
    // MD5 of recipient, check word and sender; none when the configured word is not seven lower-case letters.
    std::optional<std::string> checkDigest(const std::string& recipient, const std::string& sender) const;
    std::optional<std::string> address(const std::string& recipient, const std::string& sender) const;
    // The whole POST; none when it cannot be made (no check word, no address, no picture).
    std::optional<UrlRequest> request(const std::string& recipient, const std::string& sender,
                                      const std::vector<std::uint8_t>& png) const;

    // ASCII letters, digits and @ * _ + - . / as they are; every other byte as %XX in upper case.
    static std::string escape(std::string_view text);
    static std::string htmlEscaped(std::string_view text);

private:
    std::optional<std::string> checkWord() const;

    ConfigReader m_section;
};

}  // namespace qm
