#include "core/net/PostRequest.h"

#include "core/util/AsciiText.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view CRLF = "\r\n";

// A quotation mark or a line break in a name would end the header early and let the name write headers of
// its own; they are written the way browsers write them.
std::string headerSafe(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}


bool holds(const std::vector<std::uint8_t>& bytes, std::string_view text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                       [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); }) !=
           bytes.end();
}

}  // namespace

void PostRequest::writePostData(std::string_view name, std::string_view value)
{
    addPart("Content-Disposition: form-data; name=\"" + headerSafe(name) + "\"\r\n\r\n",
            std::vector<std::uint8_t>(value.begin(), value.end()));
}

void PostRequest::writeFileData(std::string_view fileName, const std::vector<std::uint8_t>& bytes,
                                std::string_view type)
{
    addPart("Content-Disposition: form-data; filename=\"" + headerSafe(fileName) + "\"\r\nContent-type: " +
                headerSafe(type) + "\r\n\r\n",
            bytes);
}

void PostRequest::close()
{
    if (m_closed) return;
    m_closed = true;
    while (anyPartHolds("--" + boundary)) boundary = DEFAULT_BOUNDARY + AsciiText::randomHex(16);
    rebuildBody();
}

void PostRequest::addPart(std::string header, std::vector<std::uint8_t> content)
{
    if (m_closed) return;
    m_parts.push_back({std::move(header), std::move(content)});
    appendPart(m_parts.back());
}

void PostRequest::appendPart(const Part& part)
{
    appendText("--" + boundary);
    appendText(CRLF);
    appendText(part.header);
    m_body.insert(m_body.end(), part.content.begin(), part.content.end());
    appendText(CRLF);
}

void PostRequest::appendText(std::string_view text)
{
    m_body.insert(m_body.end(), text.begin(), text.end());
}

bool PostRequest::anyPartHolds(std::string_view delimiter) const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [delimiter](const Part& part) {
        return part.header.find(delimiter) != std::string::npos || holds(part.content, delimiter);
    });
}

// Written again whole, so the body and `boundary` agree even when the boundary changed after the first part.
void PostRequest::rebuildBody()
{
    m_body.clear();
    for (const Part& part : m_parts) appendPart(part);
    appendText("--" + boundary + "--");
}

}  // namespace qm
