#include "platform/image/DeflateEncoder.h"

#include "platform/image/Adler32.h"
#include "platform/image/BitWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace qm {

namespace {

// Words are read and written in memory order, as a little-endian machine holds them.
static_assert(std::endian::native == std::endian::little);

constexpr int HASH_BITS = 15;
constexpr int DISTANCE_MASK = DeflateEncoder::MAX_DISTANCE - 1;
// Positions are 32-bit: the input is compressed in parts of at most this size, each with fresh tables.
constexpr std::size_t MAX_PART = std::size_t{1} << 30;
constexpr std::int32_t NO_POSITION = std::numeric_limits<std::int32_t>::min() / 2;
// The shortest match looked for: its bytes are the hash. One that short pays only near: far off its distance
// costs more bits than its literals.
constexpr int MIN_LENGTH = 3;
constexpr int MIN_LENGTH_MAX_DISTANCE = 512;
constexpr std::uint32_t MIN_LENGTH_MASK = 0xFFFFFF;
// Bytes needed after a position for the hash and for the word read of the run check.
constexpr int LOOKAHEAD = 4;
constexpr int RUN_LOOKAHEAD = 8;
// Candidates tried per position; fewer once a match is good; the search stops at a match this long.
constexpr int CHAIN_DEPTH = 16;
constexpr int GOOD_LENGTH = 8;
constexpr int NICE_LENGTH = 128;
// A match at least this long is taken without looking at the next position.
constexpr int LAZY_LENGTH = 16;
// A run of one byte at least this long is taken at once; matches up to INSERT_ALL have every position indexed,
// longer ones only their last INSERT_TAIL.
constexpr int RUN_LENGTH = 16;
constexpr int INSERT_ALL = 32;
constexpr int INSERT_TAIL = 16;

constexpr std::uint8_t ZLIB_METHOD = 0x78;  // deflate, 32 KiB window
constexpr std::uint8_t ZLIB_FLAGS = 0x9C;   // default level; with the method a multiple of 31

std::uint64_t word(const std::uint8_t* p)
{
    std::uint64_t value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::uint32_t hashAt(const std::uint8_t* p)
{
    std::uint32_t value = 0;
    std::memcpy(&value, p, sizeof value);
    return ((value & MIN_LENGTH_MASK) * 0x9E3779B1u) >> (32 - HASH_BITS);
}

}  // namespace

DeflateEncoder::DeflateEncoder() : m_heads(std::size_t{1} << HASH_BITS), m_previous(MAX_DISTANCE) {}

void DeflateEncoder::zlibStream(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
{
    out.assign({ZLIB_METHOD, ZLIB_FLAGS});
    BitWriter bits(out);
    std::size_t done = 0;
    do {
        const std::size_t part = std::min(MAX_PART, size - done);
        m_data = data + done;
        m_size = static_cast<int>(part);
        done += part;
        compressPart(bits, done == size);
    } while (done < size);
    bits.finish();
    const std::uint32_t adler = Adler32::of(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
}

// Every step of the token loop is inlined into it: a call per token costs a fifth of the time.
[[gnu::flatten]] void DeflateEncoder::compressPart(BitWriter& out, bool last)
{
    std::fill(m_heads.begin(), m_heads.end(), NO_POSITION);
    m_blockStart = 0;
    for (int at = 0; at < m_size;) at = tokenAt(out, at);
    m_block.write(out, m_data + m_blockStart, static_cast<std::size_t>(m_size - m_blockStart), last);
}

// Adds the token that starts at `at` (a literal, or the match worth taking there, perhaps after one literal)
// and gives the position after it.
int DeflateEncoder::tokenAt(BitWriter& out, int at)
{
    if (m_size - at < LOOKAHEAD) {
        addLiteral(out, at);
        return at + 1;
    }
    const int run = runAt(at);
    if (run >= RUN_LENGTH) {
        addMatch(out, at, {run, 1});
        insertRunTail(at + run - INSERT_TAIL, at + run);
        return at + run;
    }
    Match match = longestMatch(at, MIN_LENGTH - 1);
    if (match.length < MIN_LENGTH) {
        addLiteral(out, at);
        return at + 1;
    }
    // One byte later may start a longer match: then this byte goes as a literal.
    int indexed = at + 1;
    while (match.length < LAZY_LENGTH && m_size - (at + 1) >= LOOKAHEAD) {
        const Match next = longestMatch(at + 1, match.length);
        indexed = at + 2;
        if (next.length <= match.length) break;
        addLiteral(out, at);
        ++at;
        match = next;
    }
    addMatch(out, at, match);
    const int end = at + match.length;
    insertAfterMatch(match.length <= INSERT_ALL ? indexed : std::max(indexed, end - INSERT_TAIL), end);
    return end;
}

// The length of the run of the byte before `at` that starts at `at`; 0 when the next word is not all that byte.
int DeflateEncoder::runAt(int at) const
{
    if (at == 0 || m_size - at < RUN_LOOKAHEAD) return 0;
    const std::uint64_t repeated = std::uint64_t{m_data[at - 1]} * 0x0101010101010101u;
    if (word(m_data + at) != repeated) return 0;
    return matchLength(at - 1, at, std::min(DeflateSymbols::MAX_MATCH, m_size - at));
}

int DeflateEncoder::matchLength(int from, int at, int maxLength) const
{
    const std::uint8_t* a = m_data + from;
    const std::uint8_t* b = m_data + at;
    int length = 0;
    for (; length + 8 <= maxLength; length += 8) {
        const std::uint64_t differ = word(a + length) ^ word(b + length);
        if (differ != 0) return length + std::countr_zero(differ) / 8;
    }
    while (length < maxLength && a[length] == b[length]) ++length;
    return length;
}

// The longest earlier match for the bytes at `at` within the window, after indexing `at`; only one longer than
// `shorter` counts (else the length is `shorter`).
DeflateEncoder::Match DeflateEncoder::longestMatch(int at, int shorter)
{
    const std::uint32_t hash = hashAt(m_data + at);
    int candidate = m_heads[hash];
    m_heads[hash] = at;
    m_previous[static_cast<std::size_t>(at & DISTANCE_MASK)] = candidate;
    const int maxLength = std::min(DeflateSymbols::MAX_MATCH, m_size - at);
    const int oldest = at - MAX_DISTANCE;
    Match best{shorter, 0};
    std::uint32_t first = 0;
    std::memcpy(&first, m_data + at, sizeof first);
    for (int depth = CHAIN_DEPTH; candidate >= oldest && depth > 0 && best.length < maxLength; --depth) {
        std::uint32_t head = 0;
        std::memcpy(&head, m_data + candidate, sizeof head);
        if (((head ^ first) & MIN_LENGTH_MASK) == 0 && m_data[candidate + best.length] == m_data[at + best.length]) {
            const int length = matchLength(candidate, at, maxLength);
            if (length > best.length && (length > MIN_LENGTH || at - candidate <= MIN_LENGTH_MAX_DISTANCE)) {
                best = {length, at - candidate};
                if (length >= NICE_LENGTH || length == maxLength) break;
                if (length >= GOOD_LENGTH) depth = std::min(depth, CHAIN_DEPTH / 4);
            }
        }
        const int next = m_previous[static_cast<std::size_t>(candidate & DISTANCE_MASK)];
        if (next >= candidate) break;
        candidate = next;
    }
    return best;
}

void DeflateEncoder::insert(int at)
{
    const std::uint32_t hash = hashAt(m_data + at);
    m_previous[static_cast<std::size_t>(at & DISTANCE_MASK)] = m_heads[hash];
    m_heads[hash] = at;
}

// Indexes the positions in [from, end) at the end of a run of one byte. All but the last two have the same
// bytes, so each one's previous position with that hash is the one before it: they are chained at once, without
// looking up the hash for each.
void DeflateEncoder::insertRunTail(int from, int end)
{
    const int sameBytes = std::min(end - (MIN_LENGTH - 1), m_size - LOOKAHEAD + 1);
    if (sameBytes > from) {
        const std::uint32_t hash = hashAt(m_data + from);
        m_previous[static_cast<std::size_t>(from & DISTANCE_MASK)] = m_heads[hash];
        for (int at = from + 1; at < sameBytes; ++at) m_previous[static_cast<std::size_t>(at & DISTANCE_MASK)] = at - 1;
        m_heads[hash] = sameBytes - 1;
    }
    insertAfterMatch(std::max(from, sameBytes), end);
}

// Indexes the positions in [from, end) that have a hash.
void DeflateEncoder::insertAfterMatch(int from, int end)
{
    end = std::min(end, m_size - LOOKAHEAD + 1);
    for (int at = from; at < end; ++at) insert(at);
}

void DeflateEncoder::addMatch(BitWriter& out, int at, const Match& match)
{
    m_block.addMatch(match.length, match.distance);
    flushIfFull(out, at + match.length);
}

void DeflateEncoder::addLiteral(BitWriter& out, int at)
{
    m_block.addLiteral(m_data[at]);
    flushIfFull(out, at + 1);
}

void DeflateEncoder::flushIfFull(BitWriter& out, int end)
{
    if (!m_block.full()) return;
    m_block.write(out, m_data + m_blockStart, static_cast<std::size_t>(end - m_blockStart), false);
    m_blockStart = end;
}

}  // namespace qm
