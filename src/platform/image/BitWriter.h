#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

// Words are read and written in memory order, as a little-endian machine holds them.
static_assert(std::endian::native == std::endian::little);

// Writes a deflate stream's bits, least significant first, into a byte vector. Each write stores a whole
// 64-bit word and moves on by the bytes it completed, without a branch, so the caller makes room (`reserve`)
// before each run of writes. A copy may write for a while and be assigned back: a local copy keeps its state
// in registers, where writes through a byte pointer would otherwise make the compiler reload it each time.
class BitWriter {
public:
    // The most bits one write takes: the bits still held (at most 7) and the new ones fill one word.
    static constexpr int MAX_PUT = 56;

    explicit BitWriter(std::vector<std::uint8_t>& out) : m_out(&out), m_bytes(out.data()), m_size(out.size()) {}

    // Room for `bytes` more bytes, and the word the last write stores past them.
    void reserve(std::size_t bytes)
    {
        const std::size_t needed = m_size + bytes + sizeof(std::uint64_t);
        if (m_out->size() >= needed) return;
        m_out->resize(std::max(needed, m_out->size() * 2));
        m_bytes = m_out->data();
    }

    // Up to MAX_PUT bits.
    void put(std::uint64_t bits, int count)
    {
        m_bits |= bits << m_count;
        m_count += count;
        std::memcpy(m_bytes + m_size, &m_bits, sizeof m_bits);
        const int whole = m_count & ~7;
        m_size += static_cast<std::size_t>(whole / 8);
        m_bits >>= whole;
        m_count -= whole;
    }

    // Pads to a whole byte, as a stored block's length needs.
    void alignToByte() { put(0, (8 - m_count) % 8); }

    // Whole bytes, after the bits held are padded to a byte.
    void putBytes(const std::uint8_t* data, std::size_t size)
    {
        alignToByte();
        std::memcpy(m_bytes + m_size, data, size);
        m_size += size;
    }

    // Writes the bits still held, padded to a byte, and gives the vector its final size.
    void finish()
    {
        alignToByte();
        m_out->resize(m_size);
    }

private:
    std::vector<std::uint8_t>* m_out;
    std::uint8_t* m_bytes;
    std::size_t m_size;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

}  // namespace qm
