/*
 * Builds the three kinds of load error and names them; only io() can carry a status and a body,
 * the other two set 0 and nothing.
 */
#include "platform/net/LoadError.h"

namespace qm {

std::string LoadError::text() const
{
    switch (kind) {
    case Kind::Io: return "io error";
    case Kind::Security: return "security error";
    case Kind::Decode: return "decode error";
    }
    // Reached only if kind holds a value outside the enumerators.
    return "io error";
}

LoadError LoadError::io(std::string message, int status, std::vector<std::uint8_t> body)
{
    return LoadError{Kind::Io, status, std::move(body), std::move(message)};
}

LoadError LoadError::security(std::string message)
{
    return LoadError{Kind::Security, 0, {}, std::move(message)};
}

LoadError LoadError::decode(std::string message)
{
    return LoadError{Kind::Decode, 0, {}, std::move(message)};
}

}  // namespace qm
