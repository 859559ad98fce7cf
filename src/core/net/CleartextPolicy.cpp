#include "core/net/CleartextPolicy.h"

#include "platform/net/UrlAddress.h"

#include <algorithm>
#include <array>
#include <string>

namespace qm {

namespace {

bool isLoopback(const std::string& host)
{
    static const std::array<std::string, 3> LOOPBACK = {"127.0.0.1", "localhost", "::1"};
    return std::find(LOOPBACK.begin(), LOOPBACK.end(), host) != LOOPBACK.end();
}

}  // namespace

// Decided on the host the transport itself reads out of the address, so no spelling of the address can make
// the rule see one host while the transport connects to another.
bool CleartextPolicy::mayCarryPassword(std::string_view address)
{
    const UrlAddress parsed = UrlAddress::parse(address);
    if (!parsed.isValid || parsed.hasUserInfo) return false;
    if (parsed.scheme == "https") return true;
    return parsed.scheme == "http" && isLoopback(parsed.host);
}

bool CleartextPolicy::mayForward(std::string_view first, std::string_view next, Carries carries)
{
    const UrlAddress from = UrlAddress::parse(first);
    const UrlAddress to = UrlAddress::parse(next);
    if (!from.isValid || !to.isValid || to.hasUserInfo) return false;
    if (to.host != from.host || to.port != from.port) return false;
    if (to.scheme != "https" && (to.scheme != "http" || from.scheme == "https")) return false;
    return carries == Carries::Session || mayCarryPassword(next);
}

UrlRequest::RedirectCheck CleartextPolicy::forwardingCheck(std::string first, Carries carries)
{
    return [first = std::move(first), carries](std::string_view next) { return mayForward(first, next, carries); };
}

}  // namespace qm
