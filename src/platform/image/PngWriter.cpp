#include "platform/image/PngWriter.h"

#include "platform/image/Crc32.h"
#include "platform/image/DeflateEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace qm {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t COLOUR_RGB = 2;
constexpr std::uint8_t COLOUR_RGBA = 6;
// Each row is stored as its difference from the row above: the cheapest filter, and a good one for pictures
// with large flat and transparent areas, which it turns into long runs of zeros.
constexpr std::uint8_t FILTER_UP = 2;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t size)
{
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0) out.insert(out.end(), data, data + size);
    appendBigEndian(out, Crc32::of(&out[start], out.size() - start));
}

// The bytes of one pixel in PNG's order, R G B A, as a little-endian word.
static_assert(std::endian::native == std::endian::little);
std::uint32_t pngOrder(QRgb pixel)
{
    return (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

// 1 for a partly clear pixel, else 0: one neither 0 nor opaque, so one less is below 0xFEFFFFFF. Without
// branches, and as a signed compare of the words with their top bit flipped, which vector units have, so that
// a group of pixels is checked in vector code.
std::uint32_t partlyClear(QRgb premultiplied)
{
    constexpr std::uint32_t TOP = 0x80000000u;
    const auto biased = static_cast<std::int32_t>((premultiplied - 1) ^ TOP);
    return static_cast<std::uint32_t>(biased < static_cast<std::int32_t>(0xFEFFFFFFu ^ TOP));
}

constexpr int GROUP = 16;

// Whether a group of pixels holds a partly clear one; a separate step, so that it stays vector code.
bool anyPartlyClear(const QRgb* group)
{
    std::uint32_t any = 0;
#pragma GCC unroll 1
    for (int i = 0; i < GROUP; ++i) any |= partlyClear(group[i]);
    return any != 0;
}

// The straight (un-premultiplied) bytes of `count` pixels, RGBA or RGB when CHANNELS is 3. Clear and opaque
// pixels, most of a picture, need no division: all are first taken as they are, then the partly clear ones of a
// whole group, if it holds any, are divided.
template <int CHANNELS>
void straightPixels(const QRgb* pixels, int count, std::uint8_t* out)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t bytes = pngOrder(pixels[i]);
        std::memcpy(out + static_cast<std::ptrdiff_t>(i) * CHANNELS, &bytes, CHANNELS);
    }
    if (count == GROUP && !anyPartlyClear(pixels)) return;
    for (int i = 0; i < count; ++i) {
        if (partlyClear(pixels[i]) == 0) continue;
        const std::uint32_t bytes = pngOrder(qUnpremultiply(pixels[i]));
        std::memcpy(out + static_cast<std::ptrdiff_t>(i) * CHANNELS, &bytes, CHANNELS);
    }
}

// One row as PNG stores it after its filter byte: its difference from the row above, whose straight bytes are
// `above`; this row's go to `current`. A group of pixels at a time, each taken in one pass while in registers.
template <int CHANNELS>
void filterRow(const QRgb* line, int width, const std::uint8_t* above, std::uint8_t* current, std::uint8_t* out)
{
    for (int start = 0; start < width; start += GROUP) {
        const int count = std::min(GROUP, width - start);
        const auto offset = static_cast<std::ptrdiff_t>(start) * CHANNELS;
        std::array<std::uint8_t, GROUP * CHANNELS> straight;
        straightPixels<CHANNELS>(line + start, count, straight.data());
        const int bytes = count * CHANNELS;
        for (int i = 0; i < bytes; ++i) {
            out[offset + i] = static_cast<std::uint8_t>(straight[static_cast<std::size_t>(i)] - above[offset + i]);
            current[offset + i] = straight[static_cast<std::size_t>(i)];
        }
    }
}

// The rows as PNG stores them before compression, into `rows`: for each a filter byte, then the row's
// difference from the one above.
template <int CHANNELS>
void filterRows(const QImage& image, std::vector<std::uint8_t>& rows)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS;
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> current(rowBytes);
    rows.resize((rowBytes + 1) * static_cast<std::size_t>(image.height()));
    std::uint8_t* out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        *out++ = FILTER_UP;
        filterRow<CHANNELS>(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), above.data(),
                            current.data(), out);
        out += rowBytes;
        above.swap(current);
    }
}

// Each thread keeps its encoder and its buffers: the first touch of a large buffer's memory costs more than a
// small picture's encoding.
struct Scratch {
    DeflateEncoder encoder;
    std::vector<std::uint8_t> rows;
    std::vector<std::uint8_t> stream;
};

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(const QImage& premultiplied, bool transparent)
{
    if (premultiplied.isNull() || premultiplied.format() != QImage::Format_ARGB32_Premultiplied) return {};
    thread_local Scratch scratch;
    if (transparent) {
        filterRows<4>(premultiplied, scratch.rows);
    } else {
        filterRows<3>(premultiplied, scratch.rows);
    }
    scratch.encoder.zlibStream(scratch.rows.data(), scratch.rows.size(), scratch.stream);
    const std::vector<std::uint8_t>& stream = scratch.stream;
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(premultiplied.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(premultiplied.height()));
    // 8 bits per channel, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, transparent ? COLOUR_RGBA : COLOUR_RGB, 0, 0, 0});
    std::vector<std::uint8_t> png(SIGNATURE.begin(), SIGNATURE.end());
    appendChunk(png, "IHDR", header.data(), header.size());
    appendChunk(png, "IDAT", stream.data(), stream.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace qm
