#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// A canonical prefix code for the symbols' counts, no code longer than a limit; each code is kept bit-reversed,
// as deflate writes it.
class HuffmanCode {
public:
    // Symbols of count 0 get no code. With a single used symbol a second gets a code too, so the code stays
    // complete, as decoders require.
    void build(const std::uint32_t* counts, int symbols, int maxBits);
    // The code of the given lengths (0: no code), as deflate's fixed codes are given.
    void assign(const std::uint8_t* lengths, int symbols);

    int length(int symbol) const { return m_lengths[static_cast<std::size_t>(symbol)]; }
    std::uint32_t code(int symbol) const { return m_codes[static_cast<std::size_t>(symbol)]; }
    // The number of symbols up to the last with a code, as a block header counts them.
    int usedSymbols(int atLeast) const;

private:
    void buildLengths(const std::uint32_t* counts, int symbols, int maxBits);
    bool treeLengths(int maxBits);
    void assignCodes();

    std::vector<std::uint8_t> m_lengths;
    std::vector<std::uint32_t> m_codes;
    // Scratch of the tree building: (count, symbol) of the used symbols, and each node's parent.
    std::vector<std::uint64_t> m_leaves;
    std::vector<std::uint64_t> m_weights;
    std::vector<int> m_parents;
};

}  // namespace qm
