#include "site/LocalSiteRequest.h"

#include "core/util/AsciiText.h"

#include <algorithm>

namespace qm {

namespace {

std::string valueOf(const std::vector<LocalSiteRequest::Pair>& pairs, std::string_view name)
{
    const auto found = std::find_if(pairs.begin(), pairs.end(), [name](const auto& pair) { return pair.first == name; });
    return found == pairs.end() ? std::string() : found->second;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string formDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string LocalSiteRequest::header(std::string_view name) const
{
    return valueOf(headers, AsciiText::lowerCase(name));
}

bool LocalSiteRequest::hasHeader(std::string_view name) const
{
    const std::string wanted = AsciiText::lowerCase(name);
    return std::any_of(headers.begin(), headers.end(), [&wanted](const Pair& pair) { return pair.first == wanted; });
}

std::string LocalSiteRequest::queryValue(std::string_view name) const
{
    return valueOf(query, name);
}

std::string LocalSiteRequest::cookie(std::string_view name) const
{
    const std::string all = header("cookie");
    for (const std::string_view part : split(all, ';')) {
        const std::string_view item = trimmed(part);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos && item.substr(0, equals) == name) {
            return std::string(item.substr(equals + 1));
        }
    }
    return {};
}

std::vector<LocalSiteRequest::Pair> LocalSiteRequest::formValues() const
{
    std::vector<Pair> values;
    const std::string text = bodyText();
    if (text.empty()) return values;
    for (const std::string_view item : split(text, '&')) {
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            values.emplace_back(formDecode(item), std::string());
        } else {
            values.emplace_back(formDecode(item.substr(0, equals)), formDecode(item.substr(equals + 1)));
        }
    }
    return values;
}

std::string LocalSiteRequest::formValue(std::string_view name) const
{
    return valueOf(formValues(), name);
}

}  // namespace qm
