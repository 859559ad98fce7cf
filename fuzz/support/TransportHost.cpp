/*
 * Reduces an address to its scheme and host, lower-cased so that two addresses compare equal
 * whatever their case.
 */
#include "support/TransportHost.h"

#include "platform/net/QtUrl.h"

namespace qm {

TransportHost TransportHost::of(const std::string& address)
{
    const QUrl url = QtUrl::parse(address);
    return {url.scheme().toLower().toStdString(), url.host().toLower().toStdString()};
}

bool TransportHost::isLoopback() const
{
    // QUrl gives an IPv6 host without brackets, hence the bare form.
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

}  // namespace qm
