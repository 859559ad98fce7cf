#pragma once

#include "platform/net/UrlRequest.h"

#include <string>
#include <string_view>

namespace qm {

// The application/x-www-form-urlencoded form of name/value pairs: letters, digits and "*-._" stay, a space
// becomes "+", every other byte of the UTF-8 text becomes %XX.
class FormEncoder {
public:
    static std::string encode(const UrlVariables& variables);
    static std::string encodeComponent(std::string_view text);
};

}  // namespace qm
