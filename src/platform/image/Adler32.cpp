#include "platform/image/Adler32.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr std::uint32_t MODULUS = 65521;
constexpr std::size_t LANES = 32;
// Rows of LANES bytes summed in 32 bits before the sums are reduced: a lane's running total reaches at most
// 255 * rows * rows / 2, below 2^32.
constexpr std::size_t ROWS_PER_REDUCTION = 4096;

// Adds `rows` rows of LANES bytes to the sums. Each lane keeps its own plain sum and the running total of
// those sums, which the compiler turns into vector code; the lanes are folded into the two sums at the end.
void addRows(const std::uint8_t* data, std::size_t rows, std::uint32_t& a, std::uint32_t& b)
{
    std::array<std::uint32_t, LANES> laneSums{};
    std::array<std::uint32_t, LANES> laneTotals{};
    for (std::size_t r = 0; r < rows; ++r, data += LANES) {
        for (std::size_t i = 0; i < LANES; ++i) {
            laneTotals[i] += laneSums[i];
            laneSums[i] += data[i];
        }
    }
    // b grows by `a` for each byte; byte i of a row counts (LANES - i) times within its row and LANES times for
    // each later row.
    std::uint64_t bytesSum = 0;
    std::uint64_t weighted = 0;
    for (std::size_t i = 0; i < LANES; ++i) {
        bytesSum += laneSums[i];
        weighted += std::uint64_t{LANES} * laneTotals[i] + (LANES - i) * std::uint64_t{laneSums[i]};
    }
    b = static_cast<std::uint32_t>((b + std::uint64_t{a} * rows * LANES + weighted) % MODULUS);
    a = static_cast<std::uint32_t>((a + bytesSum) % MODULUS);
}

}  // namespace

std::uint32_t Adler32::of(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (size >= LANES) {
        const std::size_t rows = std::min(size / LANES, ROWS_PER_REDUCTION);
        addRows(data, rows, a, b);
        data += rows * LANES;
        size -= rows * LANES;
    }
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % MODULUS;
        b = (b + a) % MODULUS;
    }
    return b << 16 | a;
}

}  // namespace qm
