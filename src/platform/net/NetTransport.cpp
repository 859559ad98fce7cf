/*
 * Keeps the current transport in one static slot: install() fills it, reset() empties it, and
 * current() builds a Qt transport on the first call that finds it empty.
 */
#include "platform/net/NetTransport.h"

#include "platform/net/QtNetTransport.h"

namespace qm {

namespace {

std::shared_ptr<NetTransport>& installed()
{
    static std::shared_ptr<NetTransport> transport;
    return transport;
}

}  // namespace

NetTransport& NetTransport::current()
{
    auto& transport = installed();
    if (!transport) transport = std::make_shared<QtNetTransport>();
    return *transport;
}

void NetTransport::install(std::shared_ptr<NetTransport> transport)
{
    installed() = std::move(transport);
}

void NetTransport::reset()
{
    installed().reset();
}

}  // namespace qm
