#pragma once

#include "platform/image/DeflateBlock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class BitWriter;

// A deflate encoder in a zlib stream, made for pictures' filtered rows: long runs and repeats are taken in
// whole steps without indexing every byte inside them, other bytes are matched through hash chains with a
// look one byte ahead. Keeps its tables between calls; one encoder per thread.
class DeflateEncoder {
public:
    // How far back matches are looked for (runs excepted): farther ones seldom pay for their longer distance
    // codes in filtered rows, and the shorter chains are faster to walk.
    static constexpr int MAX_DISTANCE = 4096;

    DeflateEncoder();

    // The zlib stream of the `size` bytes at `data`, into `out` (replaced).
    void zlibStream(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

private:
    struct Match {
        int length = 0;
        int distance = 0;
    };

    void compressPart(BitWriter& out, bool last);
    int tokenAt(BitWriter& out, int at);
    Match longestMatch(int at, int shorter);
    int runAt(int at) const;
    int matchLength(int from, int at, int maxLength) const;
    void insert(int at);
    void insertAfterMatch(int from, int end);
    void insertRunTail(int from, int end);
    void addMatch(BitWriter& out, int at, const Match& match);
    void addLiteral(BitWriter& out, int at);
    void flushIfFull(BitWriter& out, int end);

    std::vector<std::int32_t> m_heads;
    std::vector<std::int32_t> m_previous;
    DeflateBlock m_block;
    // The part of the input being compressed (positions are counted from its start), and the start of the
    // block being gathered.
    const std::uint8_t* m_data = nullptr;
    int m_size = 0;
    int m_blockStart = 0;
};

}  // namespace qm
