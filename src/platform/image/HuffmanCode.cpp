#include "platform/image/HuffmanCode.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr int SYMBOL_BITS = 16;
constexpr std::uint64_t SYMBOL_MASK = (std::uint64_t{1} << SYMBOL_BITS) - 1;
constexpr int MAX_LIMIT = 15;

std::uint32_t reversed(std::uint32_t code, int length)
{
    std::uint32_t result = 0;
    for (int i = 0; i < length; ++i, code >>= 1) result = result << 1 | (code & 1);
    return result;
}

}  // namespace

void HuffmanCode::build(const std::uint32_t* counts, int symbols, int maxBits)
{
    m_lengths.assign(static_cast<std::size_t>(symbols), 0);
    m_codes.assign(static_cast<std::size_t>(symbols), 0);
    buildLengths(counts, symbols, maxBits);
    assignCodes();
}

void HuffmanCode::assign(const std::uint8_t* lengths, int symbols)
{
    m_lengths.assign(lengths, lengths + symbols);
    m_codes.assign(static_cast<std::size_t>(symbols), 0);
    assignCodes();
}

void HuffmanCode::buildLengths(const std::uint32_t* counts, int symbols, int maxBits)
{
    m_leaves.clear();
    for (int s = 0; s < symbols; ++s) {
        if (counts[s] > 0) m_leaves.push_back(std::uint64_t{counts[s]} << SYMBOL_BITS | static_cast<std::uint64_t>(s));
    }
    if (m_leaves.empty()) return;
    if (m_leaves.size() == 1) {
        const auto only = static_cast<std::size_t>(m_leaves[0] & SYMBOL_MASK);
        m_lengths[only] = 1;
        m_lengths[only == 0 ? 1 : 0] = 1;
        return;
    }
    // A tree too deep for the limit is built again from flatter counts; all counts 1 gives a balanced tree.
    while (!treeLengths(maxBits)) {
        for (std::uint64_t& leaf : m_leaves)
            leaf = std::max<std::uint64_t>(1, leaf >> (SYMBOL_BITS + 1)) << SYMBOL_BITS | (leaf & SYMBOL_MASK);
    }
}

// The lengths of an optimal tree for the leaves' counts; false when one is over `maxBits`. Leaves and merged
// nodes each come in order of weight, so the two lightest nodes are always at the front of one of the two.
bool HuffmanCode::treeLengths(int maxBits)
{
    std::sort(m_leaves.begin(), m_leaves.end());
    const std::size_t leaves = m_leaves.size();
    const std::size_t nodes = 2 * leaves - 1;
    m_weights.resize(nodes);
    m_parents.resize(nodes);
    for (std::size_t i = 0; i < leaves; ++i) m_weights[i] = m_leaves[i] >> SYMBOL_BITS;
    std::size_t nextLeaf = 0;
    std::size_t nextMerged = leaves;
    const auto takeLightest = [&](std::size_t merged) {
        if (nextLeaf < leaves && (nextMerged >= merged || m_weights[nextLeaf] <= m_weights[nextMerged]))
            return nextLeaf++;
        return nextMerged++;
    };
    for (std::size_t node = leaves; node < nodes; ++node) {
        const std::size_t first = takeLightest(node);
        const std::size_t second = takeLightest(node);
        m_weights[node] = m_weights[first] + m_weights[second];
        m_parents[first] = static_cast<int>(node);
        m_parents[second] = static_cast<int>(node);
    }
    // Parents come after their children, so each node's depth is found from its parent's, root first; the
    // depth takes the parent's place.
    m_parents[nodes - 1] = 0;
    for (std::size_t node = nodes - 1; node-- > 0;)
        m_parents[node] = m_parents[static_cast<std::size_t>(m_parents[node])] + 1;
    for (std::size_t i = 0; i < leaves; ++i) {
        if (m_parents[i] > maxBits) return false;
        m_lengths[static_cast<std::size_t>(m_leaves[i] & SYMBOL_MASK)] = static_cast<std::uint8_t>(m_parents[i]);
    }
    return true;
}

void HuffmanCode::assignCodes()
{
    std::array<std::uint32_t, MAX_LIMIT + 2> perLength{};
    for (const std::uint8_t length : m_lengths) ++perLength[length];
    perLength[0] = 0;
    std::array<std::uint32_t, MAX_LIMIT + 2> next{};
    for (int bits = 1; bits <= MAX_LIMIT; ++bits) next[bits + 1] = (next[bits] + perLength[bits]) << 1;
    for (std::size_t s = 0; s < m_lengths.size(); ++s) {
        const int length = m_lengths[s];
        if (length > 0) m_codes[s] = reversed(next[length]++, length);
    }
}

int HuffmanCode::usedSymbols(int atLeast) const
{
    int used = static_cast<int>(m_lengths.size());
    while (used > atLeast && m_lengths[static_cast<std::size_t>(used - 1)] == 0) --used;
    return used;
}

}  // namespace qm
