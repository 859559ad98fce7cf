#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A standard MIME message (RFC 5322 headers, a multipart body) of one mail the e-mail service accepted: the
// message text as HTML and the picture as a PNG file, shown in the text when the text refers to it by its id
// (multipart/related, the picture inline), attached otherwise (multipart/mixed). Every text that came from the request goes
// into the body or into an encoded word, never raw into a header.
class SiteMimeMessage {
public:
    std::string to;
    std::string sender;
    std::string html;
    std::vector<std::uint8_t> png;
    std::string attachmentName = "avatar.png";
    // The id by which the text shows the picture ("cid:" addresses); empty: the text does not show it.
    std::string pictureId;
    // RFC 5322 date and a unique id, set by the service.
    std::string date;
    std::string messageId;
    std::string boundary;

    std::string text() const;

    // Base64 in lines of 76 characters, CRLF after each.
    static std::string base64Lines(const std::vector<std::uint8_t>& bytes);
    // An RFC 2047 encoded word (UTF-8, base64).
    static std::string encodedWord(const std::string& text);
};

}  // namespace qm
