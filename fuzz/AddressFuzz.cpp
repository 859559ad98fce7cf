// Addresses: where the loader would send one, whether a password may travel to it, and the gallery address
// built on a login id. The input is the login id up to a line feed, then the address.
#include "core/gallery/WebGallery.h"
#include "core/net/CleartextPolicy.h"
#include "platform/net/UrlTarget.h"
#include "support/FuzzInput.h"
#include "support/TransportHost.h"

#include <string>

namespace {

const std::string ROOT = "/nonexistent/root";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    FuzzInput input(data, size);
    const std::string loginId = input.takeLine();
    const std::string address = input.text();
    UrlTarget::resolve(WebGallery::fetchAddress(address, loginId), ROOT);
    const bool sent = UrlTarget::resolve(address, ROOT).kind == UrlTarget::Kind::Network;
    if (!sent || !CleartextPolicy::mayCarryPassword(address)) return 0;
    // A password in clear goes to this machine only, as the transport reads the address.
    const TransportHost target = TransportHost::of(address);
    if (target.scheme != "https" && !target.isLoopback()) __builtin_trap();
    return 0;
}
