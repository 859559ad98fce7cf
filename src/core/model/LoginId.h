#pragma once

#include <string>
#include <string_view>

namespace qm {

// The site's login id of a user. It comes from the site's replies and becomes part of the gallery's address, so
// only a plain id is accepted: 1 to 64 letters, digits, '-' and '_'.
class LoginId {
public:
    static constexpr std::size_t MAX_LENGTH = 64;

    static bool isValid(std::string_view id);
    // `text` as one segment of an address path: every byte but letters, digits and "-._~" as %XX.
    static std::string pathSegment(std::string_view text);
};

}  // namespace qm
