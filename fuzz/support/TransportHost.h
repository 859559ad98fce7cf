#pragma once

#include <string>

namespace qm {

// The scheme and host the network transport would connect to for an address, read by the same URL parser the
// transport hands the address to: the fact the password rule must agree with.
struct TransportHost {
    std::string scheme;
    std::string host;

    static TransportHost of(const std::string& address);
    bool isLoopback() const;
};

}  // namespace qm
