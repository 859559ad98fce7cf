#pragma once

#include <cstddef>

namespace qm {

// How long a connection of the local site may take to send its request, and how many may be open at once.
struct LocalSiteConnectionLimits {
    std::size_t maxConnections = 256;
    // From the connection's start to the whole request.
    int requestTimeoutMs = 30000;
    // The longest silence while the request is coming.
    int idleTimeoutMs = 10000;
};

}  // namespace qm
