#pragma once

#include "platform/net/UrlRequest.h"

#include <string>
#include <string_view>

namespace qm {

// Escaping of text for addresses and form bodies. The application/x-www-form-urlencoded form keeps letters,
// digits and "*-._", turns a space into "+" and every other byte of the UTF-8 text into %XX.
class FormEncoder {
public:
    static std::string encode(const UrlVariables& variables);
    static std::string encodeComponent(std::string_view text);
    // For a path segment or a query value: the unreserved characters (letters, digits, "-._~") stay, every
    // other byte, the space included, becomes %XX.
    static std::string percentEncode(std::string_view text);
};

}  // namespace qm
