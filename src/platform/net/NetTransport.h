#pragma once

#include "platform/net/TransportExchange.h"
#include "platform/net/TransportListener.h"
#include "platform/net/UrlRequest.h"

#include <memory>

namespace qm {

// Carries http and https requests to their servers. The program uses the real network (one in-memory cookie
// jar for the run, TLS verified); tests install a scripted one (FakeTransport) or talk to the local test site.
class NetTransport {
public:
    NetTransport() = default;
    NetTransport(const NetTransport&) = delete;
    NetTransport& operator=(const NetTransport&) = delete;
    virtual ~NetTransport() = default;

    // Starts one exchange of an http or https request whose address and headers have been checked. Reports go
    // to the listener while it lives and the exchange is kept; they never come inside this call.
    virtual std::unique_ptr<TransportExchange> start(const UrlRequest& request,
                                                     std::weak_ptr<TransportListener> listener) = 0;

    // The installed transport; the real network until something else is installed.
    static NetTransport& current();
    static void install(std::shared_ptr<NetTransport> transport);
    // Back to a fresh real network transport, with an empty cookie jar.
    static void reset();
};

}  // namespace qm
