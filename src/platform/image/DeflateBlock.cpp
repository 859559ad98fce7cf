/*
 * Writes a gathered block in whichever deflate form takes the fewest bits. write() first has
 * buildCodes() turn the symbol counts into Huffman codes, then prices the three forms, reserves
 * room for the cheapest and emits it. The pricing functions follow the same layout as
 * writeHeader() and writeTokens(), so a change to what is written needs the same change in what is
 * counted. Pricing and writing both read the members that buildCodes() fills, so it has to run
 * first, and the counts are cleared only after the block is out.
 */
#include "platform/image/DeflateBlock.h"

#include "platform/image/BitWriter.h"

#include <algorithm>

namespace qm {

namespace {

// Deflate allows 15 bits for literal, length and distance codes. The code length code is held to 7
// because the header sends each of its lengths in 3 bits.
constexpr int MAX_CODE_BITS = 15;
constexpr int MAX_CODE_LENGTH_BITS = 7;
constexpr int CODE_LENGTH_CODES = 19;
// The fewest lengths of each code a block header gives.
constexpr int MIN_LITERAL_LENGTHS_SENT = DeflateSymbols::END_OF_BLOCK + 1;
constexpr int MIN_DISTANCES_SENT = 1;
constexpr int MIN_CODE_LENGTHS_SENT = 4;
// The order a block header gives the code length code's lengths in.
constexpr std::array<std::uint8_t, CODE_LENGTH_CODES> CODE_LENGTH_ORDER = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
// The code length symbols that repeat: the previous length 3-6 times, zero 3-10 times, zero 11-138 times.
constexpr std::uint8_t REPEAT_PREVIOUS = 16;
constexpr std::uint8_t REPEAT_ZERO = 17;
constexpr std::uint8_t REPEAT_ZERO_LONG = 18;
constexpr std::array<std::uint8_t, 3> REPEAT_EXTRA_BITS = {2, 3, 7};
constexpr std::size_t MIN_REPEAT = 3;
constexpr std::size_t MAX_REPEAT_PREVIOUS = 6;
constexpr std::size_t MIN_REPEAT_ZERO_LONG = 11;
constexpr std::size_t MAX_REPEAT_ZERO_LONG = 138;

// The type takes two bits and follows the final-block bit, so each block starts with `final | type
// << 1` in 3 bits.
enum BlockType : std::uint32_t { STORED = 0, FIXED = 1, OWN = 2 };
// A stored piece gives its length in 16 bits, so longer input is split.
constexpr std::size_t MAX_STORED = 65535;
// Symbols 286 and 287 and distance codes 30 and 31 never occur in deflate data, but they take part
// in building the fixed codes, so the tables cover them too.
constexpr int FIXED_LITERAL_LENGTH_SYMBOLS = 288;
constexpr int FIXED_DISTANCE_SYMBOLS = 32;

struct FixedCodes {
    HuffmanCode literalLengths;
    HuffmanCode distances;

    FixedCodes()
    {
        std::array<std::uint8_t, FIXED_LITERAL_LENGTH_SYMBOLS> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        literalLengths.assign(lengths.data(), FIXED_LITERAL_LENGTH_SYMBOLS);
        std::array<std::uint8_t, FIXED_DISTANCE_SYMBOLS> distanceLengths{};
        distanceLengths.fill(5);
        distances.assign(distanceLengths.data(), FIXED_DISTANCE_SYMBOLS);
    }
};

const FixedCodes& fixedCodes()
{
    static const FixedCodes codes;
    return codes;
}

std::uint64_t storedBits(std::size_t size)
{
    // Empty input still takes one piece. 65536 bytes take two, which gives 2 * 42 + 524288 =
    // 524372 bits.
    const std::size_t pieces = std::max<std::size_t>(1, (size + MAX_STORED - 1) / MAX_STORED);
    // Each piece: its header and the padding to a byte (at most 3 + 7 bits), the length and its complement.
    return pieces * (10 + 32) + std::uint64_t{size} * 8;
}

}  // namespace

// The token array gets its full size once, and addLiteral() and addMatch() store without a bounds
// check, so the caller has to write the block as soon as full() is true.
DeflateBlock::DeflateBlock() : m_tokens(MAX_TOKENS)
{
    // Each code length yields at most one symbol, so this room is enough for any block.
    m_codeLengthSymbols.reserve(DeflateSymbols::LITERAL_LENGTH_CODES + DeflateSymbols::DISTANCE_CODES);
}

void DeflateBlock::clear()
{
    // The old tokens stay in the array; m_size alone says which ones count.
    m_size = 0;
    m_literalLengthCounts.fill(0);
    m_distanceCounts.fill(0);
}

// The stored form copies `input` itself and ignores the tokens, so the `size` bytes must be
// exactly what the gathered tokens stand for.
void DeflateBlock::write(BitWriter& out, const std::uint8_t* input, std::size_t size, bool final)
{
    buildCodes();
    const std::uint64_t own = ownCodesBits();
    const std::uint64_t fixed = 3 + tokenBits(fixedCodes().literalLengths, fixedCodes().distances);
    const std::uint64_t stored = storedBits(size);
    const std::uint64_t smallest = std::min({own, fixed, stored});
    // The price bounds the bits to come. The extra 8 bytes cover the division's rounding and the
    // bits the writer already holds, since put() does not check for room.
    out.reserve(static_cast<std::size_t>(smallest / 8 + 8));
    // On a tie the stored form is taken first, then the fixed codes.
    if (smallest == stored) {
        // The test for the end comes after the write, so empty input still produces one piece of
        // length 0. 70000 bytes become pieces of 65535 and 4465, and only the second can carry the
        // final bit.
        for (std::size_t at = 0;;) {
            const std::size_t piece = std::min(MAX_STORED, size - at);
            const bool last = at + piece == size;
            out.put((final && last ? 1u : 0u) | STORED << 1, 3);
            out.alignToByte();
            // The length goes in the low 16 bits and its complement in the high ones: a piece of 5
            // bytes writes 0xFFFA0005.
            out.put(static_cast<std::uint32_t>(piece) | static_cast<std::uint32_t>(~piece & 0xFFFF) << 16, 32);
            out.putBytes(input + at, piece);
            at += piece;
            if (last) break;
        }
    } else if (smallest == fixed) {
        out.put((final ? 1u : 0u) | FIXED << 1, 3);
        writeTokens(out, fixedCodes().literalLengths, fixedCodes().distances);
    } else {
        out.put((final ? 1u : 0u) | OWN << 1, 3);
        writeHeader(out);
        writeTokens(out, m_literalLengths, m_distances);
    }
    clear();
}

void DeflateBlock::buildCodes()
{
    // The end symbol is written once per block but never added as a token, so it is counted here,
    // before the code is built, or it would have no code.
    m_literalLengthCounts[DeflateSymbols::END_OF_BLOCK] = 1;
    m_literalLengths.build(m_literalLengthCounts.data(), DeflateSymbols::LITERAL_LENGTH_CODES, MAX_CODE_BITS);
    // A block of literals still sends a distance code; one of a single symbol is the cheapest.
    if (std::all_of(m_distanceCounts.begin(), m_distanceCounts.end(), [](std::uint32_t n) { return n == 0; }))
        m_distanceCounts[0] = 1;
    m_distances.build(m_distanceCounts.data(), DeflateSymbols::DISTANCE_CODES, MAX_CODE_BITS);
    // writeHeader() sends both counts less these same minimums, so neither may fall below its
    // minimum.
    m_literalLengthsSent = m_literalLengths.usedSymbols(MIN_LITERAL_LENGTHS_SENT);
    m_distancesSent = m_distances.usedSymbols(MIN_DISTANCES_SENT);
    // Needs both codes and both counts from above, and gathers the symbol counts from which the
    // third code is built.
    encodeCodeLengths();
    m_codeLengths.build(m_codeLengthCounts.data(), CODE_LENGTH_CODES, MAX_CODE_LENGTH_BITS);
    m_codeLengthsSent = CODE_LENGTH_CODES;
    // Unused lengths at the end of the header's order need not be sent; a zero before a used one
    // must stay, as the reader goes by position.
    while (m_codeLengthsSent > MIN_CODE_LENGTHS_SENT &&
           m_codeLengths.length(CODE_LENGTH_ORDER[static_cast<std::size_t>(m_codeLengthsSent - 1)]) == 0)
        --m_codeLengthsSent;
}

// The lengths of both codes, one sequence, as code length symbols: runs become repeats.
void DeflateBlock::encodeCodeLengths()
{
    std::array<std::uint8_t, DeflateSymbols::LITERAL_LENGTH_CODES + DeflateSymbols::DISTANCE_CODES> lengths{};
    const auto sentLiterals = static_cast<std::size_t>(m_literalLengthsSent);
    const auto total = sentLiterals + static_cast<std::size_t>(m_distancesSent);
    for (std::size_t s = 0; s < sentLiterals; ++s)
        lengths[s] = static_cast<std::uint8_t>(m_literalLengths.length(static_cast<int>(s)));
    // The distance lengths follow the literal ones directly, so a run may cross from one code into
    // the other, as deflate permits.
    for (std::size_t s = sentLiterals; s < total; ++s)
        lengths[s] = static_cast<std::uint8_t>(m_distances.length(static_cast<int>(s - sentLiterals)));
    m_codeLengthSymbols.clear();
    m_codeLengthCounts.fill(0);
    const auto add = [this](std::uint8_t symbol, std::size_t extra) {
        m_codeLengthSymbols.push_back({symbol, static_cast<std::uint8_t>(extra)});
        ++m_codeLengthCounts[symbol];
    };
    for (std::size_t at = 0; at < total;) {
        const std::uint8_t length = lengths[at];
        std::size_t run = 1;
        while (at + run < total && lengths[at + run] == length) ++run;
        at += run;
        if (length == 0) {
            // A run of 140 zeros becomes one long repeat of 138, with extra value 127, and two
            // plain zeros. A rest of 3 to 10 takes the short repeat instead.
            for (; run >= MIN_REPEAT_ZERO_LONG; run -= std::min(run, MAX_REPEAT_ZERO_LONG))
                add(REPEAT_ZERO_LONG, std::min(run, MAX_REPEAT_ZERO_LONG) - MIN_REPEAT_ZERO_LONG);
            if (run >= MIN_REPEAT) {
                add(REPEAT_ZERO, run - MIN_REPEAT);
                run = 0;
            }
        } else {
            // A repeat copies the length before it, so the first one is sent plainly. Nine lengths
            // of 8 become an 8, a repeat of 6 with extra value 3, and two more plain 8s.
            add(length, 0);
            --run;
            for (; run >= MIN_REPEAT; run -= std::min(run, MAX_REPEAT_PREVIOUS))
                add(REPEAT_PREVIOUS, std::min(run, MAX_REPEAT_PREVIOUS) - MIN_REPEAT);
        }
        for (; run > 0; --run) add(length, 0);
    }
}

std::uint64_t DeflateBlock::ownCodesBits() const
{
    // The block's 3 opening bits, the three count fields of 5, 5 and 4 bits, and 3 bits for each
    // code length code length sent.
    std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(m_codeLengthsSent);
    for (const CodeLengthSymbol& s : m_codeLengthSymbols) {
        bits += static_cast<std::uint64_t>(m_codeLengths.length(s.symbol));
        if (s.symbol >= REPEAT_PREVIOUS) bits += REPEAT_EXTRA_BITS[s.symbol - REPEAT_PREVIOUS];
    }
    return bits + tokenBits(m_literalLengths, m_distances);
}

// Prices the tokens from the symbol counts, without walking them. The end symbol is included
// because buildCodes() has counted it.
std::uint64_t DeflateBlock::tokenBits(const HuffmanCode& literalLengths, const HuffmanCode& distances) const
{
    std::uint64_t bits = 0;
    for (int s = 0; s < DeflateSymbols::LITERAL_LENGTH_CODES; ++s) {
        const std::uint64_t count = m_literalLengthCounts[static_cast<std::size_t>(s)];
        // Negative for literals and the end symbol, which have no extra bits; symbol 257 is length
        // code 0.
        const int lengthCode = s - DeflateSymbols::END_OF_BLOCK - 1;
        const int extra = lengthCode >= 0 ? DeflateSymbols::lengthExtraBits(lengthCode) : 0;
        bits += count * static_cast<std::uint64_t>(literalLengths.length(s) + extra);
    }
    for (int d = 0; d < DeflateSymbols::DISTANCE_CODES; ++d) {
        const std::uint64_t count = m_distanceCounts[static_cast<std::size_t>(d)];
        bits += count * static_cast<std::uint64_t>(distances.length(d) + DeflateSymbols::distanceExtraBits(d));
    }
    return bits;
}

void DeflateBlock::writeHeader(BitWriter& out) const
{
    // Each count is sent as its excess over the minimum: 257 literal and length symbols go out as
    // 0.
    out.put(static_cast<std::uint32_t>(m_literalLengthsSent - MIN_LITERAL_LENGTHS_SENT), 5);
    out.put(static_cast<std::uint32_t>(m_distancesSent - MIN_DISTANCES_SENT), 5);
    out.put(static_cast<std::uint32_t>(m_codeLengthsSent - MIN_CODE_LENGTHS_SENT), 4);
    for (int i = 0; i < m_codeLengthsSent; ++i)
        out.put(static_cast<std::uint32_t>(m_codeLengths.length(CODE_LENGTH_ORDER[static_cast<std::size_t>(i)])), 3);
    for (const CodeLengthSymbol& s : m_codeLengthSymbols) {
        out.put(m_codeLengths.code(s.symbol), m_codeLengths.length(s.symbol));
        if (s.symbol >= REPEAT_PREVIOUS) out.put(s.extra, REPEAT_EXTRA_BITS[s.symbol - REPEAT_PREVIOUS]);
    }
}

void DeflateBlock::writeTokens(BitWriter& out, const HuffmanCode& literalLengths, const HuffmanCode& distances) const
{
    // Works on a local copy, which must be assigned back at the end or the position and held bits
    // would be lost. No write here may grow the vector; write() has already reserved the room.
    BitWriter bits = out;
    for (std::size_t i = 0; i < m_size; ++i) {
        const std::uint32_t token = m_tokens[i];
        const int distance = static_cast<int>(token & 0xFFFF);
        const int value = static_cast<int>(token >> 16);
        if (distance == 0) {
            bits.put(literalLengths.code(value), literalLengths.length(value));
            continue;
        }
        // The length's code and extra bits and the distance's, at most 15 + 5 + 15 + 13 bits, in one write.
        const int lengthCode = DeflateSymbols::lengthCode(value);
        const int symbol = DeflateSymbols::END_OF_BLOCK + 1 + lengthCode;
        const int lengthBits = literalLengths.length(symbol) + DeflateSymbols::lengthExtraBits(lengthCode);
        // The writer sends low bits first, so the code sits at the bottom and the extra value, the
        // excess over the code's base, goes above it.
        const std::uint64_t length =
            literalLengths.code(symbol) |
            static_cast<std::uint64_t>(value - DeflateSymbols::lengthBase(lengthCode)) << literalLengths.length(symbol);
        const int distanceCode = DeflateSymbols::distanceCode(distance);
        const int distanceBits = distances.length(distanceCode);
        const std::uint64_t distanceWord =
            distances.code(distanceCode) |
            static_cast<std::uint64_t>(distance - DeflateSymbols::distanceBase(distanceCode)) << distanceBits;
        // With the fixed codes, length 12 at distance 6 takes 7 + 1 bits for the length and 5 + 1
        // for the distance, so the distance word is shifted by 8 and 14 bits are written.
        bits.put(length | distanceWord << lengthBits,
                 lengthBits + distanceBits + DeflateSymbols::distanceExtraBits(distanceCode));
    }
    // Tells the reader where the block stops, as neither Huffman form gives its size.
    bits.put(literalLengths.code(DeflateSymbols::END_OF_BLOCK), literalLengths.length(DeflateSymbols::END_OF_BLOCK));
    out = bits;
}

}  // namespace qm
