#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

// The CRC-32 that closes each PNG chunk, eight bytes a step.
class Crc32 {
public:
    static std::uint32_t of(const std::uint8_t* data, std::size_t size);
};

}  // namespace qm
