#pragma once

#include <string>
#include <string_view>

namespace qm {

// Texts of protocols (header names, media types, tokens), which are ASCII whatever the user's language.
class AsciiText {
public:
    static std::string lowerCase(std::string_view text);
    // `digits` random hexadecimal digits in lower case, for boundaries and message ids that must not be guessed
    // or collide.
    static std::string randomHex(int digits);
};

}  // namespace qm
