/*
 * Turns match lengths and distances into deflate's codes, and each code back into its smallest
 * value and number of extra bits. The class's functions only look up tables, which codesOf fills
 * at compile time from the base arrays, so nothing is searched while encoding. Arguments are not
 * checked: lengths must lie in 3 to 258 and distances in 1 to 32768.
 */
#pragma once

#include <array>
#include <cstdint>

namespace qm {

namespace deflate_tables {
inline constexpr std::array<std::uint16_t, 29> LENGTH_BASE = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                              15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
// Indexed like LENGTH_BASE: length 20 has code 12, base 19, and its 2 extra bits hold 20 - 19 = 1,
// so that code spans 19 to 22.
inline constexpr std::array<std::uint8_t, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<std::uint16_t, 30> DISTANCE_BASE = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<std::uint8_t, 30> DISTANCE_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// codes[i]: the code of the value (i << shift) + first, from the codes' smallest values.
template <std::size_t N, std::size_t CODES>
constexpr std::array<std::uint8_t, N> codesOf(const std::array<std::uint16_t, CODES>& bases, int first,
                                                     int shift)
{
    std::array<std::uint8_t, N> codes{};
    // Values and bases both rise, so the code carries over from one entry to the next and only
    // moves forward. One step may pass several codes: with shift 7, entry 0 is distance 1 (code 0)
    // and entry 1 is distance 129 (code 14).
    std::size_t code = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const int value = (static_cast<int>(i) << shift) + first;
        while (code + 1 < CODES && bases[code + 1] <= value) ++code;
        codes[i] = static_cast<std::uint8_t>(code);
    }
    return codes;
}

// Length 258 gets the last code, which has no extra bits; 257 stays in the code before it, as 227
// + 30.
inline constexpr std::array<std::uint8_t, 256> LENGTH_CODES = codesOf<256>(LENGTH_BASE, 3, 0);
inline constexpr std::array<std::uint8_t, 256> DISTANCE_CODES_NEAR = codesOf<256>(DISTANCE_BASE, 1, 0);
inline constexpr std::array<std::uint8_t, 256> DISTANCE_CODES_FAR = codesOf<256>(DISTANCE_BASE, 1, 7);

}  // namespace deflate_tables

// The symbols deflate codes lengths and distances with: a code, and extra bits for the value within its range.
class DeflateSymbols {
public:
    // 256 literals, the end of block and 29 length codes.
    static constexpr int LITERAL_LENGTH_CODES = 286;
    static constexpr int DISTANCE_CODES = 30;
    static constexpr int END_OF_BLOCK = 256;
    static constexpr int MIN_MATCH = 3;
    static constexpr int MAX_MATCH = 258;

    // For a match length of 3 to 258: its code after the literals (0 for 257) and extra bits.
    static int lengthCode(int length)
    {
        return deflate_tables::LENGTH_CODES[static_cast<std::size_t>(length - MIN_MATCH)];
    }
    static int lengthExtraBits(int code) { return deflate_tables::LENGTH_EXTRA[static_cast<std::size_t>(code)]; }
    static int lengthBase(int code) { return deflate_tables::LENGTH_BASE[static_cast<std::size_t>(code)]; }
    // For a distance of 1 to 32768.
    static int distanceCode(int distance)
    {
        const auto d = static_cast<std::size_t>(distance - 1);
        // From distance 257 on, each code starts one past a multiple of 128 and spans at least 128
        // distances, so the low 7 bits cannot change the code. Distance 300 gives d = 299, entry
        // 2, code 16 (257 to 384).
        return d < 256 ? deflate_tables::DISTANCE_CODES_NEAR[d] : deflate_tables::DISTANCE_CODES_FAR[d >> 7];
    }
    static int distanceExtraBits(int code) { return deflate_tables::DISTANCE_EXTRA[static_cast<std::size_t>(code)]; }
    static int distanceBase(int code) { return deflate_tables::DISTANCE_BASE[static_cast<std::size_t>(code)]; }
};

}  // namespace qm
