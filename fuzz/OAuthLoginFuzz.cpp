// The address the web view reaches in the Facebook login: the test that it is the registered redirect
// address, and the access token read from it. The input is the address.
#include "core/net/OAuthLoginAddresses.h"
#include "platform/net/FormEncoder.h"
#include "support/FuzzInput.h"
#include "support/TransportHost.h"

#include <string>

namespace {

using namespace qm;

const OAuthLoginAddresses LOGIN("https://graph.example", "1234567890", "https://app.example:8443/login/done");

// The token travels back as the service would send it, in the fragment or, without one, in the query.
void checkTokenRoundTrip(const std::string& token)
{
    const std::string encoded = FormEncoder::percentEncode(token);
    for (const std::string& address : {LOGIN.redirectUri() + "#state=1&access_token=" + encoded + "&expires_in=60",
                                       LOGIN.redirectUri() + "?access_token=" + encoded}) {
        if (!LOGIN.isRedirect(address) || OAuthLoginAddresses::accessToken(address) != token) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string location = FuzzInput(data, size).text();
    const std::optional<std::string> token = OAuthLoginAddresses::accessToken(location);
    if (token) {
        if (token->empty()) __builtin_trap();
        checkTokenRoundTrip(*token);
    }
    if (!LOGIN.isRedirect(location)) return 0;
    // The view has reached the registered host only if the web engine's parser says so as well.
    const TransportHost reached = TransportHost::of(location);
    const TransportHost registered = TransportHost::of(LOGIN.redirectUri());
    if (reached.scheme != registered.scheme || reached.host != registered.host) __builtin_trap();
    return 0;
}
