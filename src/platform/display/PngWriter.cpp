#include "platform/display/PngWriter.h"

#include "platform/display/Crc32.h"
#include "platform/display/DeflateEncoder.h"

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

// 1 for a partly clear pixel, else 0; without branches, so that a group of pixels is checked in vector code.
std::uint32_t partlyClear(QRgb premultiplied)
{
    return static_cast<std::uint32_t>(premultiplied < 0xFF000000u) & static_cast<std::uint32_t>(premultiplied != 0);
}

// Straight (un-premultiplied) bytes of one row: RGBA, or RGB when CHANNELS is 3. Clear and opaque pixels,
// most of a picture, need no division: all pixels are first taken as they are, in a loop the compiler
// vectorises, then the few partly clear ones are divided, found a group of pixels at a time.
template <int CHANNELS>
void straightRow(const QRgb* line, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t bytes = pngOrder(line[x]);
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * CHANNELS, &bytes, CHANNELS);
    }
    constexpr int GROUP = 16;
    for (int start = 0; start < width; start += GROUP) {
        const int end = std::min(width, start + GROUP);
        std::uint32_t any = 0;
        if (end - start == GROUP) {
            for (int i = 0; i < GROUP; ++i) any |= partlyClear(line[start + i]);
        } else {
            any = 1;
        }
        if (any == 0) continue;
        for (int x = start; x < end; ++x) {
            if (partlyClear(line[x]) == 0) continue;
            const std::uint32_t bytes = pngOrder(qUnpremultiply(line[x]));
            std::memcpy(out + static_cast<std::ptrdiff_t>(x) * CHANNELS, &bytes, CHANNELS);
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
        straightRow<CHANNELS>(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), current.data());
        *out++ = FILTER_UP;
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(current[i] - above[i]);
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
