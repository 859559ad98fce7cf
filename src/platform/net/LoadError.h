#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Why a load failed. Io: the transfer failed or the server answered with a status of 400 or more (status and
// body kept). Security: the address was refused (scheme, malformed address or header, TLS). Decode: the reply
// arrived but is not a picture the program accepts (unknown format, broken data, too large).
struct LoadError {
    enum class Kind { Io, Security, Decode };

    Kind kind = Kind::Io;
    // The HTTP status when the server answered, otherwise 0.
    int status = 0;
    std::vector<std::uint8_t> body;
    // For diagnostics; never shown to the user.
    std::string message;

    // "io error", "security error" or "decode error".
    std::string text() const;
    std::string bodyText() const { return std::string(body.begin(), body.end()); }

    static LoadError io(std::string message, int status = 0, std::vector<std::uint8_t> body = {});
    static LoadError security(std::string message);
    static LoadError decode(std::string message);
};

}  // namespace qm
