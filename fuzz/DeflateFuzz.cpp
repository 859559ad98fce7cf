// The PNG encoder: the deflate stream of any bytes (repeated, for long runs and far repeats) must inflate to
// them, and a picture of any pixels must decode to the same pixels.
#include "platform/display/BitmapData.h"
#include "platform/image/DeflateEncoder.h"
#include "support/FuzzInput.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int MAX_REPEATS = 64;
constexpr int MAX_WIDTH = 64;

void checkStream(const std::vector<std::uint8_t>& part, int repeats)
{
    std::vector<std::uint8_t> data;
    for (int i = 0; i < repeats; ++i) data.insert(data.end(), part.begin(), part.end());
    // The encoder is kept between inputs, so state left over from one stream would show up as a
    // mismatch in a later one.
    thread_local qm::DeflateEncoder encoder;
    std::vector<std::uint8_t> stream;
    encoder.zlibStream(data.data(), data.size(), stream);
    // The spare byte lets a stream that inflates one byte too long fail the comparison below, and
    // keeps the buffer non-empty when there is no data. The size passed in is the capacity and
    // comes back as the inflated length.
    std::vector<std::uint8_t> back(data.size() + 1);
    uLongf size = back.size();
    if (uncompress(back.data(), &size, stream.data(), stream.size()) != Z_OK) std::abort();
    back.resize(size);
    if (back != data) std::abort();
}

void checkPicture(const std::vector<std::uint8_t>& pixels, int width, bool transparent)
{
    // Four bytes make a pixel and an unfinished row is dropped: 100 bytes at width 7 are 25
    // pixels, so 3 rows.
    const int height = static_cast<int>(pixels.size() / 4 / static_cast<std::size_t>(width));
    if (height == 0) return;
    qm::BitmapData picture(width, height, transparent, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
            const std::uint32_t alpha = transparent ? p[0] : 0xFF;
            picture.setPixel32(x, y, alpha << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]);
        }
    }
    const auto back = qm::BitmapData::fromEncoded(picture.encodePng());
    if (!back || back->width() != width || back->height() != height) std::abort();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Compared with the stored pixel, not the input bytes, so a change made on storing it
            // is not blamed on the encoder.
            if (back->getPixel32(x, y) != picture.getPixel32(x, y)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qm::FuzzInput input(data, size);
    const std::uint8_t mode = input.takeByte();
    const std::uint8_t shape = input.takeByte();
    // The lowest bit of the mode picks the check and the next one transparency: 1 is an opaque
    // picture, 3 a transparent one. Adding 1 after the remainder keeps repeats and width within 1
    // to 64, so the height division never meets zero.
    if (mode % 2 == 0) {
        checkStream(input.bytes(), shape % MAX_REPEATS + 1);
    } else {
        checkPicture(input.bytes(), shape % MAX_WIDTH + 1, mode & 2);
    }
    return 0;
}
