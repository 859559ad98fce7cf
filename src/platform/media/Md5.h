#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The MD5 digest as 32 lower-case hexadecimal digits: the check value of the e-mail service and of uploads.
class Md5 {
public:
    static std::string hex(std::string_view bytes);
    static std::string hex(const std::vector<std::uint8_t>& bytes);
};

}  // namespace qm
