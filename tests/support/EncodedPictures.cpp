#include "support/EncodedPictures.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putRgb(std::vector<std::uint8_t>& out, std::uint32_t rgb)
{
    for (const int shift : {16, 8, 0}) out.push_back(static_cast<std::uint8_t>(rgb >> shift));
}

// Packs codes of three bits, lowest bit first, as GIF's compressed data holds them.
class BitWriter {
public:
    void put(unsigned code)
    {
        for (int bit = 0; bit < 3; ++bit, ++m_bits) {
            if (m_bits % 8 == 0) m_bytes.push_back(0);
            if ((code >> bit) & 1u) m_bytes.back() |= static_cast<std::uint8_t>(1u << (m_bits % 8));
        }
    }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_bits = 0;
};

// Every pixel is colour 0. A clear code before every second pixel keeps the code table, and so the code width,
// from growing, which makes the compressed form a plain list of codes.
std::vector<std::uint8_t> gifPixelCodes(long long pixelCount)
{
    constexpr unsigned clear = 4;
    constexpr unsigned end = 5;
    BitWriter writer;
    for (long long i = 0; i < pixelCount; ++i) {
        if (i % 2 == 0) writer.put(clear);
        writer.put(0);
    }
    writer.put(end);
    return writer.bytes();
}

std::vector<std::uint8_t> gifBytes(int screenWidth, int screenHeight, int width, int height, std::uint32_t rgb,
                                   EncodedPictures::Pixels pixels)
{
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    putLittleEndian(out, static_cast<std::uint32_t>(screenWidth), 2);
    putLittleEndian(out, static_cast<std::uint32_t>(screenHeight), 2);
    out.insert(out.end(), {0x81, 0, 0});  // a global table of four colours
    putRgb(out, rgb);
    for (int i = 1; i < 4; ++i) putRgb(out, 0);
    out.push_back(0x2C);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, static_cast<std::uint32_t>(width), 2);
    putLittleEndian(out, static_cast<std::uint32_t>(height), 2);
    out.push_back(0);
    if (pixels == EncodedPictures::Pixels::LeftOut) return out;

    out.push_back(2);  // the smallest code width, less one
    const std::vector<std::uint8_t> codes = gifPixelCodes(static_cast<long long>(width) * height);
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, codes.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                   codes.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodedPictures::gif(int width, int height, std::uint32_t rgb, Pixels pixels)
{
    return gifBytes(width, height, width, height, rgb, pixels);
}

std::vector<std::uint8_t> EncodedPictures::gifOnScreen(int screenWidth, int screenHeight, int width, int height,
                                                       std::uint32_t rgb)
{
    return gifBytes(screenWidth, screenHeight, width, height, rgb, Pixels::Included);
}

std::vector<std::uint8_t> EncodedPictures::bmp(int width, int height, std::uint32_t rgb, Pixels pixels)
{
    constexpr std::uint32_t headers = 14 + 40 + 2 * 4;
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 31) / 32 * 4;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out = {'B', 'M'};
    putLittleEndian(out, headers + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, headers, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(out, 1, 2);  // planes
    putLittleEndian(out, 1, 2);  // bits per pixel
    putLittleEndian(out, 0, 4);  // not compressed
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2, 4);
    putLittleEndian(out, 0, 4);
    for (const std::uint32_t colour : {rgb, 0u}) putLittleEndian(out, colour, 4);  // blue, green, red, 0
    if (pixels == Pixels::Included) out.resize(out.size() + pixelBytes, 0);
    return out;
}

}  // namespace qm
