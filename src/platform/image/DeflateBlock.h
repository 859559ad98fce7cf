#pragma once

#include "platform/image/DeflateSymbols.h"
#include "platform/image/HuffmanCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class BitWriter;

// One deflate block being gathered: literals and matches with the counts of their symbols; written in the
// smallest of its three forms (own codes, the fixed codes, stored bytes). Each token holds the literal or the
// length above the distance, which is 0 for a literal.
class DeflateBlock {
public:
        static constexpr std::size_t MAX_TOKENS = 1 << 15;

    DeflateBlock();

    void addLiteral(std::uint8_t byte)
    {
        m_tokens[m_size++] = std::uint32_t{byte} << 16;
        ++m_literalLengthCounts[byte];
    }
    void addMatch(int length, int distance)
    {
        m_tokens[m_size++] = static_cast<std::uint32_t>(length) << 16 | static_cast<std::uint32_t>(distance);
        ++m_literalLengthCounts[DeflateSymbols::END_OF_BLOCK + 1 + DeflateSymbols::lengthCode(length)];
        ++m_distanceCounts[DeflateSymbols::distanceCode(distance)];
    }
    bool full() const { return m_size == MAX_TOKENS; }

    // Writes the block, which stands for the `size` bytes at `input`, and starts the next one empty.
    void write(BitWriter& out, const std::uint8_t* input, std::size_t size, bool final);

private:
    struct CodeLengthSymbol {
        std::uint8_t symbol;
        std::uint8_t extra;
    };

    void clear();
    void buildCodes();
    void encodeCodeLengths();
    std::uint64_t ownCodesBits() const;
    std::uint64_t tokenBits(const HuffmanCode& literalLengths, const HuffmanCode& distances) const;
    void writeHeader(BitWriter& out) const;
    void writeTokens(BitWriter& out, const HuffmanCode& literalLengths, const HuffmanCode& distances) const;

    std::vector<std::uint32_t> m_tokens;
    std::size_t m_size = 0;
    std::array<std::uint32_t, DeflateSymbols::LITERAL_LENGTH_CODES> m_literalLengthCounts{};
    std::array<std::uint32_t, DeflateSymbols::DISTANCE_CODES> m_distanceCounts{};
    HuffmanCode m_literalLengths;
    HuffmanCode m_distances;
    HuffmanCode m_codeLengths;
    std::vector<CodeLengthSymbol> m_codeLengthSymbols;
    std::array<std::uint32_t, 19> m_codeLengthCounts{};
    int m_literalLengthsSent = 0;
    int m_distancesSent = 0;
    int m_codeLengthsSent = 0;
};

}  // namespace qm
