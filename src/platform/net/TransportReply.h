#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// What a server answered: any status, with its body and content type as sent.
struct TransportReply {
    int status = 200;
    std::vector<std::uint8_t> body;
    std::string contentType;
};

}  // namespace qm
