#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The addresses of an OAuth user-agent login: the authorize address the web view opens, the test that the
// view has reached the registered redirect address, and the access token that address carries.
class OAuthLoginAddresses {
public:
    static inline const std::string AUTHORIZE_PATH = "/oauth/authorize";

    // `service` is the scheme, host, port and any path prefix of the login service.
    OAuthLoginAddresses(std::string service, std::string clientId, std::string redirectUri);

    // The service's authorize address, every value encoded as a query component.
    std::string authorizeAddress(std::string_view scope) const;
    // True when `location` has the redirect address's scheme, host and port, and a path equal to its path or
    // going on below it at a "/". Letter case counts.
    bool isRedirect(std::string_view location) const;
    // The `access_token` value among the key=value pairs of the fragment, or of the query when the fragment
    // has none, percent-decoded; none when it is missing or empty.
    static std::optional<std::string> accessToken(std::string_view location);
    // True when `location` carries the OAuth answer `error=access_denied` in the same place: the user turned
    // the login down.
    static bool deniedByUser(std::string_view location);

    const std::string& redirectUri() const { return m_redirectUri; }

private:
    std::string m_service;
    std::string m_clientId;
    std::string m_redirectUri;
};

}  // namespace qm
