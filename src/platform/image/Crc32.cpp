#include "platform/image/Crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace qm {

namespace {

// Words are read and written in memory order, as a little-endian machine holds them.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint32_t POLYNOMIAL = 0xEDB88320;
constexpr int SLICES = 8;

using Tables = std::array<std::array<std::uint32_t, 256>, SLICES>;

// tables[k][byte]: the CRC of `byte` followed by k zero bytes, so that eight bytes are folded in at once.
constexpr Tables makeTables()
{
    Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = c & 1 ? POLYNOMIAL ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (int k = 1; k < SLICES; ++k) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            const std::uint32_t previous = tables[k - 1][n];
            tables[k][n] = tables[0][previous & 0xFF] ^ (previous >> 8);
        }
    }
    return tables;
}

constexpr Tables TABLES = makeTables();

}  // namespace

std::uint32_t Crc32::of(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (; size >= SLICES; data += SLICES, size -= SLICES) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        low ^= crc;
        crc = TABLES[7][low & 0xFF] ^ TABLES[6][(low >> 8) & 0xFF] ^ TABLES[5][(low >> 16) & 0xFF] ^
              TABLES[4][low >> 24] ^ TABLES[3][high & 0xFF] ^ TABLES[2][(high >> 8) & 0xFF] ^
              TABLES[1][(high >> 16) & 0xFF] ^ TABLES[0][high >> 24];
    }
    for (std::size_t i = 0; i < size; ++i) crc = TABLES[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

}  // namespace qm
