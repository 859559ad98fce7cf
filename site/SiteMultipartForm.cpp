/*
 * Splits a form upload into parts and looks fields up in them. A caller gets the boundary from
 * boundaryOf() and hands it with the body to parse(), which cuts out the stretch between two
 * delimiters and has parsePart() turn it into headers and content. One malformed part fails the
 * whole form. find() then reads each part's Content-Disposition through disposition() and
 * header(), which rely on the names having been lowered while parsing.
 */
#include "site/SiteMultipartForm.h"

#include "core/util/AsciiText.h"

#include <algorithm>

namespace qm {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<SiteMultipartForm::Part> parsePart(std::string_view raw)
{
    // The first blank line ends the headers; later ones belong to the content.
    const std::size_t blank = raw.find("\r\n\r\n");
    if (blank == std::string_view::npos) return std::nullopt;
    SiteMultipartForm::Part part;
    std::string_view head = raw.substr(0, blank);
    while (!head.empty()) {
        const std::size_t end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        // Split at the first colon only, so a value that holds colons itself stays whole.
        part.headers.emplace_back(AsciiText::lowerCase(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1))));
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 2);
    }
    const std::string_view content = raw.substr(blank + 4);
    part.content.assign(content.begin(), content.end());
    return part;
}

}  // namespace

std::string SiteMultipartForm::Part::header(std::string_view name) const
{
    const std::string wanted = AsciiText::lowerCase(name);
    const auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return h.first == wanted; });
    return found == headers.end() ? std::string() : found->second;
}

std::string SiteMultipartForm::Part::disposition(std::string_view parameter) const
{
    const std::string value = header("content-disposition");
    const std::string key = std::string(parameter) + "=\"";
    for (std::size_t at = value.find(key); at != std::string::npos; at = value.find(key, at + 1)) {
        // Only a match at the start of a parameter counts: in filename="a.png"; name="file" the
        // search for name=" first hits inside filename, after an 'e', and goes on to the real one.
        if (at > 0 && value[at - 1] != ' ' && value[at - 1] != ';') continue;
        const std::size_t begin = at + key.size();
        const std::size_t end = value.find('"', begin);
        if (end == std::string::npos) return {};
        return value.substr(begin, end - begin);
    }
    return {};
}

std::optional<std::string> SiteMultipartForm::boundaryOf(std::string_view contentType)
{
    static constexpr std::string_view TYPE = "multipart/form-data";
    static constexpr std::string_view KEY = "boundary=";
    // The type matches in either case, but the boundary is returned as sent, since delimiters are
    // compared byte for byte.
    if (AsciiText::lowerCase(contentType.substr(0, TYPE.size())) != TYPE) return std::nullopt;
    const std::size_t at = contentType.find(KEY);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view boundary = contentType.substr(at + KEY.size());
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
        boundary = boundary.substr(1, boundary.size() - 2);
    }
    if (boundary.empty()) return std::nullopt;
    return std::string(boundary);
}

// Each part starts after "--boundary CRLF" and ends at "CRLF --boundary"; the last delimiter has "--" after it.
std::optional<SiteMultipartForm> SiteMultipartForm::parse(const std::vector<std::uint8_t>& body,
                                                          std::string_view boundary)
{
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    const std::string first = "--" + std::string(boundary);
    const std::string next = "\r\n" + first;
    if (!text.starts_with(first)) return std::nullopt;
    SiteMultipartForm form;
    std::size_t at = first.size();
    // With boundary b, the body "--b CRLF A: 1 CRLF CRLF hi CRLF --b--" starts with at = 3. The
    // next delimiter is found at 15, the part is the 10 bytes from 5, and at moves to 20, where
    // "--" ends the form. Bytes after that are ignored.
    for (;;) {
        if (text.substr(at, 2) == "--") return form;
        if (text.substr(at, 2) != "\r\n") return std::nullopt;
        const std::size_t end = text.find(next, at + 2);
        if (end == std::string_view::npos) return std::nullopt;
        std::optional<Part> part = parsePart(text.substr(at + 2, end - at - 2));
        if (!part) return std::nullopt;
        form.m_parts.push_back(std::move(*part));
        at = end + next.size();
    }
}

// The pointer leads into m_parts, so it is good only while this form lives unchanged. A missing
// parameter reads as empty, so an empty value finds the first part that lacks it or has it empty.
const SiteMultipartForm::Part* SiteMultipartForm::find(std::string_view parameter, std::string_view value) const
{
    const auto found = std::find_if(m_parts.begin(), m_parts.end(),
                                    [&](const Part& part) { return part.disposition(parameter) == value; });
    return found == m_parts.end() ? nullptr : &*found;
}

}  // namespace qm
