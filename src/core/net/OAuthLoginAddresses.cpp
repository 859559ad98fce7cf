/*
 * Builds the address that opens a login and reads the addresses the web view reaches afterwards.
 * Each reached address is split into parts, which serve both the comparison with the redirect
 * address and the search for the answer's values. Reading a token or a refusal does not check
 * where the address points, so isRedirect() has to be asked first.
 */
#include "core/net/OAuthLoginAddresses.h"

#include "platform/net/FormEncoder.h"

#include <charconv>

namespace qm {

namespace {

// An absolute address in the parts the redirect test compares.
struct AddressParts {
    std::string scheme;
    std::string host;
    int port = 0;
    // Starts with '/' in whatever partsOf() returns; pathContinues() relies on it not being empty.
    std::string path;
    std::string query;
    std::string fragment;
};

int defaultPort(const std::string& scheme)
{
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    // Other schemes share 0, so two addresses without a port still compare equal; portOf() refuses
    // a written 0.
    return 0;
}

std::optional<int> portOf(std::string_view text, const std::string& scheme)
{
    if (text.empty()) return defaultPort(scheme);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc{} || end != text.data() + text.size() || port <= 0 || port > 65535) return std::nullopt;
    return port;
}

// scheme "://" host [":" port] [path] ["?" query] ["#" fragment]; none for anything else, an address with a
// user name included.
std::optional<AddressParts> partsOf(std::string_view address)
{
    AddressParts parts;
    // The fragment is cut off before the query, since a '?' after the '#' belongs to the fragment.
    // Both are gone before the scheme and path are looked for, so an address inside a query value
    // cannot be mistaken for them.
    const std::size_t fragmentAt = address.find('#');
    if (fragmentAt != std::string_view::npos) {
        parts.fragment = address.substr(fragmentAt + 1);
        address = address.substr(0, fragmentAt);
    }
    const std::size_t queryAt = address.find('?');
    if (queryAt != std::string_view::npos) {
        parts.query = address.substr(queryAt + 1);
        address = address.substr(0, queryAt);
    }
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    parts.scheme = address.substr(0, schemeEnd);
    address = address.substr(schemeEnd + 3);
    const std::size_t pathAt = address.find('/');
    const std::string_view authority = address.substr(0, pathAt);
    parts.path = pathAt == std::string_view::npos ? "/" : std::string(address.substr(pathAt));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    const std::size_t colon = authority.rfind(':');
    // A colon inside the brackets of an IPv6 host is not a port separator: "[::1]" has no port,
    // "[::1]:8080" has 8080.
    const bool hasPort = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
    parts.host = authority.substr(0, hasPort ? colon : authority.size());
    const std::optional<int> port = portOf(hasPort ? authority.substr(colon + 1) : std::string_view(), parts.scheme);
    if (!port || parts.host.empty()) return std::nullopt;
    parts.port = *port;
    return parts;
}

bool pathContinues(const std::string& path, const std::string& base)
{
    if (path == base) return true;
    if (path.compare(0, base.size(), base) != 0) return false;
    // The path is longer than the base here, so the index is in range. For the base "/done",
    // "/done/x" continues it and "/done2" does not.
    return base.back() == '/' || path[base.size()] == '/';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text. "%41" gives 4 * 16 + 1 = 65, 'A'; a '%' without
        // two hex digits is kept as it stands, and '+' is not turned into a space.
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> pairValue(std::string_view pairs, std::string_view key)
{
    while (!pairs.empty()) {
        const std::size_t end = pairs.find('&');
        const std::string_view pair = pairs.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == key) {
            // Decoded only after the split, so an encoded '&' or '=' in the value does not cut it.
            // The first pair with the key wins.
            return percentDecoded(pair.substr(equals + 1));
        }
        if (end == std::string_view::npos) break;
        pairs = pairs.substr(end + 1);
    }
    return std::nullopt;
}

// The value of `key` among the pairs of the fragment, or of the query when the fragment has none.
std::optional<std::string> answerValue(std::string_view location, std::string_view key)
{
    const std::optional<AddressParts> parts = partsOf(location);
    if (!parts) return std::nullopt;
    // The choice depends on the fragment being empty, not on the key: with "#state=1" present, the
    // query is not searched.
    return pairValue(parts->fragment.empty() ? parts->query : parts->fragment, key);
}

}  // namespace

OAuthLoginAddresses::OAuthLoginAddresses(std::string service, std::string clientId, std::string redirectUri)
    : m_service(std::move(service)), m_clientId(std::move(clientId)), m_redirectUri(std::move(redirectUri))
{
}

std::string OAuthLoginAddresses::authorizeAddress(std::string_view scope) const
{
    return m_service + AUTHORIZE_PATH + "?client_id=" + FormEncoder::percentEncode(m_clientId) +
           "&redirect_uri=" + FormEncoder::percentEncode(m_redirectUri) +
           "&type=user_agent&display=popup&scope=" + FormEncoder::percentEncode(scope);
}

bool OAuthLoginAddresses::isRedirect(std::string_view location) const
{
    const std::optional<AddressParts> reached = partsOf(location);
    const std::optional<AddressParts> redirect = partsOf(m_redirectUri);
    if (!reached || !redirect) return false;
    // Query and fragment are left out of the comparison because the service's answer arrives in
    // them.
    return reached->scheme == redirect->scheme && reached->host == redirect->host &&
           reached->port == redirect->port && pathContinues(reached->path, redirect->path);
}

std::optional<std::string> OAuthLoginAddresses::accessToken(std::string_view location)
{
    std::optional<std::string> token = answerValue(location, "access_token");
    if (!token || token->empty()) return std::nullopt;
    return token;
}

bool OAuthLoginAddresses::deniedByUser(std::string_view location)
{
    // A missing value compares unequal, so an address without an error, or one that cannot be
    // split, gives false.
    return answerValue(location, "error") == "access_denied";
}

}  // namespace qm
