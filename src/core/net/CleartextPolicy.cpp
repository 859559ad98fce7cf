#include "core/net/CleartextPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qm {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The host of an http address: the authority without any user part ("127.0.0.1@elsewhere" goes elsewhere)
// and without the port.
std::string_view hostOf(std::string_view address)
{
    std::string_view authority = address.substr(0, address.find_first_of("/?#\\"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool CleartextPolicy::mayCarryPassword(std::string_view address)
{
    static constexpr std::string_view HTTPS = "https://";
    static constexpr std::string_view HTTP = "http://";
    if (startsWithNoCase(address, HTTPS)) return true;
    if (!startsWithNoCase(address, HTTP)) return false;
    return hostOf(address.substr(HTTP.size())) == "127.0.0.1";
}

}  // namespace qm
