#pragma once

#include "platform/net/LoadError.h"
#include "platform/net/TransportReply.h"

#include <cstdint>
#include <optional>

namespace qm {

// Hears how one exchange of a transport goes. A transport reports progress any number of times, then exactly
// one of replied or failed, and nothing after that.
class TransportListener {
public:
    virtual ~TransportListener() = default;
    // Bytes of the reply body received so far; the total when the server announced it.
    virtual void transportProgress(std::uint64_t loaded, std::optional<std::uint64_t> total) = 0;
    // The server answered, whatever the status.
    virtual void transportReplied(TransportReply reply) = 0;
    // No answer came: the connection, the TLS check or a redirect failed (an io or security error).
    virtual void transportFailed(LoadError error) = 0;
};

}  // namespace qm
