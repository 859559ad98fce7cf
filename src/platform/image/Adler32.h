#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

// The Adler-32 checksum that closes a zlib stream, summed many bytes at a time.
class Adler32 {
public:
    static std::uint32_t of(const std::uint8_t* data, std::size_t size);
};

}  // namespace qm
