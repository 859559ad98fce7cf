/*
 * Writes one mail as a single string with CRLF line ends: the headers, an HTML part, a PNG part
 * and the closing delimiter. text() sets that order, taking both bodies from base64Lines() and the
 * display name and subject from encodedWord(), which share one encoder. Whether pictureId is empty
 * steers the multipart type, the disposition and the Content-ID line together, so the three agree.
 */
#include "site/SiteMimeMessage.h"

namespace qm {

namespace {

// Takes three bytes as one 24-bit number and writes it as four 6-bit digits. Bytes past the end
// count as zero and their digits become '=': the single byte 'M' (0x4D) gives "TQ==", and no bytes
// give an empty string.
std::string base64(const std::uint8_t* data, std::size_t size)
{
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < size; i += 3) {
        const std::uint32_t a = data[i];
        const std::uint32_t b = i + 1 < size ? data[i + 1] : 0;
        const std::uint32_t c = i + 2 < size ? data[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += ALPHABET[(triple >> 18) & 0x3F];
        out += ALPHABET[(triple >> 12) & 0x3F];
        out += i + 1 < size ? ALPHABET[(triple >> 6) & 0x3F] : '=';
        out += i + 2 < size ? ALPHABET[triple & 0x3F] : '=';
    }
    return out;
}

}  // namespace

std::string SiteMimeMessage::base64Lines(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::size_t LINE = 76;
    const std::string all = base64(bytes.data(), bytes.size());
    std::string out;
    // 76 is a multiple of four, so no group of digits is split: 100 characters make lines of 76
    // and 24.
    for (std::size_t at = 0; at < all.size(); at += LINE) out += all.substr(at, LINE) + "\r\n";
    return out;
}

std::string SiteMimeMessage::encodedWord(const std::string& text)
{
    return "=?UTF-8?B?" + base64(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) + "?=";
}

// A picture the text shows through its id goes with the text as multipart/related and is marked inline, so a
// mail client shows it once, in its place; a picture the text does not show is an attachment.
std::string SiteMimeMessage::text() const
{
    const bool isShown = !pictureId.empty();
    std::string out;
    out += "From: " + encodedWord("Quillmoor avatar creator") + " <avatars@quillmoor.invalid>\r\n";
    out += "To: <" + to + ">\r\n";
    out += "Subject: " + encodedWord(sender + " sent you a Quillmoor avatar") + "\r\n";
    out += "Date: " + date + "\r\n";
    out += "Message-ID: <" + messageId + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += isShown ? "Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + boundary + "\"\r\n\r\n"
                   : "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(std::vector<std::uint8_t>(html.begin(), html.end()));
    // What stands before it ends in CRLF, even when html is empty, so the delimiter starts a line
    // of its own.
    out += "--" + boundary + "\r\n";
    out += "Content-Type: image/png; name=\"" + attachmentName + "\"\r\n";
    out += std::string("Content-Disposition: ") + (isShown ? "inline" : "attachment") + "; filename=\"" +
           attachmentName + "\"\r\n";
    if (isShown) out += "Content-ID: <" + pictureId + ">\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(png);
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace qm
