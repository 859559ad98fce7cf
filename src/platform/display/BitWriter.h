#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

// Words are read and written in memory order, as a little-endian machine holds them.
static_assert(std::endian::native == std::endian::little);

// Writes a deflate stream's bits, least significant first, into a byte vector; whole 32-bit words at a time,
// so the caller makes room (`reserve`) before each run of writes.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : m_out(out), m_size(out.size()) {}

    // Room for `bytes` more bytes, and the word the last write may store past them.
    void reserve(std::size_t bytes)
    {
        const std::size_t needed = m_size + bytes + sizeof(std::uint64_t);
        if (m_out.size() < needed) m_out.resize(std::max(needed, m_out.size() * 2));
    }

    // Up to 32 bits.
    void put(std::uint32_t bits, int count)
    {
        m_bits |= std::uint64_t{bits} << m_count;
        m_count += count;
        if (m_count >= 32) {
            const auto word = static_cast<std::uint32_t>(m_bits);
            std::memcpy(&m_out[m_size], &word, sizeof word);
            m_size += sizeof word;
            m_bits >>= 32;
            m_count -= 32;
        }
    }

    // Pads to a whole byte, as a stored block's length needs.
    void alignToByte() { put(0, (8 - m_count % 8) % 8); }

    void putBytes(const std::uint8_t* data, std::size_t size)
    {
        flushWholeBytes();
        std::memcpy(&m_out[m_size], data, size);
        m_size += size;
    }

    // Writes the bits still held, padded to a byte, and gives the vector its final size.
    void finish()
    {
        alignToByte();
        flushWholeBytes();
        m_out.resize(m_size);
    }

private:
    void flushWholeBytes()
    {
        for (; m_count >= 8; m_count -= 8, m_bits >>= 8) m_out[m_size++] = static_cast<std::uint8_t>(m_bits);
    }

    std::vector<std::uint8_t>& m_out;
    std::size_t m_size;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

}  // namespace qm
