#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Reads reply bytes as text, given back as UTF-8: a byte-order mark decides first, then the charset of the
// content type, and UTF-8 when neither says anything.
class ReplyText {
public:
    static std::string decode(const std::vector<std::uint8_t>& bytes, const std::string& contentType);
};

}  // namespace qm
