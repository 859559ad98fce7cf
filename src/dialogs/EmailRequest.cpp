/*
 * Builds the POST request that sends a picture by e-mail, with its texts, address and check word
 * taken from one configuration section. request() asks address() for the URL, which carries both
 * addresses and a digest over them, and then packs the message and the PNG into a multipart body.
 * An unusable check word, an empty URL or an empty picture yields no request, so callers must test
 * the result.
 */
#include "dialogs/EmailRequest.h"

#include "core/net/PostRequest.h"
#include "platform/media/Md5.h"

#include <algorithm>
#include <iostream>

namespace qm {

namespace {

bool keptAsIs(unsigned char c)
{
    static constexpr std::string_view KEPT = "@*_+-./";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           KEPT.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

EmailRequest::EmailRequest(ConfigReader section) : m_section(std::move(section)) {}

std::string EmailRequest::escape(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Made unsigned so that bytes above 7F give a table index of 0 to 15. Text is escaped byte
        // by byte: a UTF-8 "é", C3 A9, becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

// Works in a single pass, so the ampersands it writes are not escaped a second time.
std::string EmailRequest::htmlEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string EmailRequest::messageText(const std::string& sender) const
{
    const std::string copy = m_section.text("copy");
    const std::string device = m_section.text("device/<env>");
    const std::string from = htmlEscaped(sender);
    std::string out;
    // Both tags are replaced in one walk over the configured copy. Inserted text is not scanned
    // again, so a tag typed as part of the sender stays as typed.
    for (std::size_t i = 0; i < copy.size();) {
        if (copy.compare(i, SENDER_TAG.size(), SENDER_TAG) == 0) {
            out += from;
            i += SENDER_TAG.size();
        } else if (copy.compare(i, DEVICE_TAG.size(), DEVICE_TAG) == 0) {
            out += device;
            i += DEVICE_TAG.size();
        } else {
            out += copy[i++];
        }
    }
    return out + "<br><br>" + m_section.text("imageReplaceTag") + "<br><br>" + m_section.text("linkCopy");
}

std::optional<std::string> EmailRequest::checkWord() const
{
    const std::string word = m_section.text("checkWord");
    // The length is tested as well because all_of is true for an empty word.
    const bool wellFormed = word.size() == CHECK_WORD_LENGTH &&
                            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (wellFormed) return word;
    std::cerr << "quillmoor: e-mail: the configured check word is not seven lower-case letters; nothing is sent\n";
    return std::nullopt;
}

std::optional<std::string> EmailRequest::checkDigest(const std::string& recipient, const std::string& sender) const
{
    const std::optional<std::string> word = checkWord();
    if (!word) return std::nullopt;
    // Taken over the addresses as given, before address() escapes them, and in this order:
    // recipient, word, sender.
    return Md5::hex(recipient + *word + sender);
}

std::optional<std::string> EmailRequest::address(const std::string& recipient, const std::string& sender) const
{
    const std::string url = m_section.text("url");
    const std::optional<std::string> digest = checkDigest(recipient, sender);
    if (url.empty() || !digest) return std::nullopt;
    return url + "?to=" + escape(recipient) + "&from=" + escape(sender) + "&check=" + *digest;
}

std::optional<UrlRequest> EmailRequest::request(const std::string& recipient, const std::string& sender,
                                                const std::vector<std::uint8_t>& png) const
{
    const std::optional<std::string> url = address(recipient, sender);
    if (!url || png.empty()) return std::nullopt;
    PostRequest body;
    body.writePostData("message", messageText(sender));
    body.writeFileData(FILE_NAME, png, FILE_TYPE);
    body.close();
    // The header has to name the same boundary that separates the parts in the body, or the
    // receiver cannot split them.
    return UrlRequest::rawPost(*url, "multipart/form-data; boundary=" + body.boundary, body.getPostData());
}

}  // namespace qm
