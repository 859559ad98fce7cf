#include "platform/image/Adler32.h"
#include "platform/image/Crc32.h"
#include "platform/image/DeflateEncoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes drawn from the first `symbols` byte values, the same for each seed.
Bytes randomBytes(std::size_t size, int symbols, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, symbols - 1);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(pick(random));
    return bytes;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes compressed(const Bytes& data)
{
    DeflateEncoder encoder;
    Bytes stream;
    encoder.zlibStream(data.data(), data.size(), stream);
    return stream;
}

// The stream inflated by zlib, which also checks its header and its checksum; empty with a message on error.
testing::AssertionResult inflatesTo(const Bytes& stream, const Bytes& expected)
{
    Bytes back(expected.size() + 1);
    uLongf size = back.size();
    const int result = uncompress(back.data(), &size, stream.data(), stream.size());
    if (result != Z_OK) return testing::AssertionFailure() << "inflate failed: " << result;
    back.resize(size);
    if (back != expected) return testing::AssertionFailure() << "inflated " << size << " bytes that differ";
    return testing::AssertionSuccess();
}

struct StreamCase {
    std::string name;
    Bytes data;
};

void PrintTo(const StreamCase& streamCase, std::ostream* out)
{
    *out << streamCase.name;
}

std::vector<StreamCase> streamCases()
{
    const Bytes noise = randomBytes(100'000, 256, 1);
    const Bytes text = randomBytes(40'000, 16, 2);
    const Bytes zeros(1 << 20, 0);
    const Bytes sample = randomBytes(1000, 256, 3);
    return {
        {"Empty", {}},
        {"OneByte", {42}},
        {"ShorterThanAWord", {1, 2, 1, 2, 1, 2, 1}},
        {"Noise", noise},
        {"LongRun", zeros},
        // More tokens than one block holds, then a run that goes on across the next blocks' limits.
        {"RunsAcrossBlocks", joined({text, zeros, text, Bytes(70'000, 7), randomBytes(50'000, 4, 4)})},
        // Repeats longer than the longest match.
        {"RepeatsOfMaximalMatches", joined({sample, sample, sample, sample})},
        // Repeats just inside and just outside the window.
        {"RepeatsAtTheWindowEdge", joined({sample, randomBytes(32768 - 1000, 256, 5), sample, sample})},
        {"RepeatsBeyondTheWindow", joined({sample, randomBytes(32769 - 1000, 256, 6), sample})},
        // A match that reaches the end, and no room for a longer one a byte later.
        {"MatchUpToTheEnd", joined({sample, Bytes(sample.begin(), sample.begin() + 20)})},
        {"RowsOfPixels", joined({Bytes(2049, 0), randomBytes(2049, 3, 7), Bytes(2049, 0), randomBytes(2049, 3, 7)})},
    };
}

class DeflateStream : public testing::TestWithParam<StreamCase> {};

TEST_P(DeflateStream, InflatesToTheSameBytes)
{
    EXPECT_TRUE(inflatesTo(compressed(GetParam().data), GetParam().data));
}

// Never much more than the bytes themselves, even when nothing repeats: at most a block header for each 16 KiB,
// and the stream's header and checksum.
TEST_P(DeflateStream, IsAtMostTheStoredSize)
{
    const std::size_t size = GetParam().data.size();
    EXPECT_LE(compressed(GetParam().data).size(), size + 5 * (size / 16384 + 1) + 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeflateStream, testing::ValuesIn(streamCases()),
                         [](const auto& param) { return param.param.name; });

TEST(DeflateEncoder, ReusedEncoderGivesTheSameStream)
{
    DeflateEncoder encoder;
    const Bytes first = randomBytes(50'000, 8, 8);
    const Bytes second = randomBytes(20'000, 8, 9);
    Bytes stream;
    encoder.zlibStream(second.data(), second.size(), stream);
    encoder.zlibStream(first.data(), first.size(), stream);
    EXPECT_EQ(stream, compressed(first));
}

// A repeat exactly as far back as matches are looked for is found: it costs only a few bytes more than the data
// without it.
TEST(DeflateEncoder, UsesAMatchAsFarBackAsItLooks)
{
    const Bytes window = randomBytes(DeflateEncoder::MAX_DISTANCE, 16, 10);
    const Bytes repeated = joined({window, Bytes(window.begin(), window.begin() + 600)});
    const Bytes stream = compressed(repeated);
    EXPECT_TRUE(inflatesTo(stream, repeated));
    EXPECT_LT(stream.size(), compressed(window).size() + 30);
}

TEST(DeflateEncoder, RunsCompressToAFewBytesPerThousands)
{
    EXPECT_LT(compressed(Bytes(1 << 20, 0)).size(), 1200u);
}

TEST(DeflateChecksums, AgreeWithZlib)
{
    const Bytes bytes = randomBytes(200'000, 256, 11);
    for (const std::size_t size : {0u, 1u, 7u, 31u, 32u, 33u, 5552u, 5553u, 65536u, 131073u, 200000u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Adler32::of(bytes.data(), size), adler32(1, bytes.data(), static_cast<uInt>(size)));
        EXPECT_EQ(Crc32::of(bytes.data(), size), crc32(0, bytes.data(), static_cast<uInt>(size)));
    }
    const Bytes ones(300'000, 0xFF);
    EXPECT_EQ(Adler32::of(ones.data(), ones.size()), adler32(1, ones.data(), static_cast<uInt>(ones.size())));
}

}  // namespace
}  // namespace qm
