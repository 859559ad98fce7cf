/*
 * Checks the pixel rules of BitmapData: reading and writing, filling, copying, drawing, PNG coding
 * and noise. Colours are 32 bit values with alpha in the top byte, then red, green and blue. The
 * tests paint small bitmaps and read single pixels back, mostly next to an edge where a wrong
 * rounding or clipping would show. The noise tests compare whole bitmaps through two helpers that
 * turn them into lists of pixels.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

TEST(BitmapData, ReadsOutsideTheBitmapAreZero)
{
    BitmapData data(3, 2, true, 0xFF112233);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // -0.5 lies outside and must not be rounded to row 0, and a coordinate that is not a number
    // must not reach the pixel memory.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-1, 0}, {3, 0}, {0, 2}, {0, -0.5}, {nan, 0}}) {
        EXPECT_EQ(data.getPixel32(x, y), 0u) << x << "," << y;
    }
    // Inside the bitmap fractions are cut off, so this reads pixel 2, 1.
    EXPECT_EQ(data.getPixel32(2.9, 1.9), 0xFF112233u);
}

// A new clear bitmap is transparent black everywhere, also where the memory of a painted one was just given
// back, small and large.
TEST(BitmapData, NewClearBitmapIsClearEverywhere)
{
    for (const int side : {3, 700}) {
        for (int round = 0; round < 3; ++round) {
            BitmapData data(side, side, true, 0);
            int visible = 0;
            // Looks at a sample of the pixels to stay quick on the large bitmap; the bounds check
            // below covers the rest.
            for (int y = 0; y < side; y += 7) {
                for (int x = 0; x < side; x += 5) visible += data.getPixel32(x, y) != 0 ? 1 : 0;
            }
            EXPECT_EQ(visible, 0) << side;
            EXPECT_TRUE(data.visibleBounds().isEmpty()) << side;
            // Painted last, so the next round may be handed memory that still holds this colour.
            data.fillRect(data.rect(), 0xFF804020);
            EXPECT_EQ(data.getPixel32(side - 1, side - 1), 0xFF804020u);
        }
    }
}

TEST(BitmapData, PixelsReadBackUnpremultiplied)
{
    BitmapData data(2, 2, true, 0);
    // With colour stored multiplied by alpha, green 0x80 at alpha 0x80 becomes 128 * 128 / 255,
    // about 64, and reads back as 64 * 255 / 128 = 127.5. Hence the tolerance of one below.
    data.setPixel32(0, 0, 0x80FF8000);
    const std::uint32_t back = data.getPixel32(0, 0);
    EXPECT_EQ(back >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((back >> 16) & 0xFF), 0xFF, 1);
    EXPECT_NEAR(static_cast<int>((back >> 8) & 0xFF), 0x80, 1);
    // getPixel leaves the alpha out, so the top byte is zero.
    EXPECT_EQ(data.getPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(data.getPixel32(1, 1), 0u);
}

TEST(BitmapData, OpaqueBitmapKeepsFullAlpha)
{
    // The alpha of zero in the fill colour is ignored, since the bitmap is opaque.
    BitmapData data(2, 1, false, 0x00336699);
    EXPECT_FALSE(data.transparent());
    EXPECT_EQ(data.getPixel32(0, 0), 0xFF336699u);
    // The low alpha is dropped without darkening the red.
    data.setPixel32(1, 0, 0x10FF0000);
    EXPECT_EQ(data.getPixel32(1, 0), 0xFFFF0000u);
    BitmapData clear(1, 1, true, 0x80FFFFFF);
    // Copying a half transparent pixel in must not make the opaque bitmap transparent either.
    data.copyPixels(clear, {0, 0, 1, 1}, {0, 0});
    EXPECT_EQ(data.getPixel32(0, 0) >> 24, 0xFFu);
}

TEST(BitmapData, NegativeSizeGivesAnEmptyBitmap)
{
    BitmapData data(-4, 3);
    EXPECT_EQ(data.width(), 0);
    // With no pixels to hit, writing and filling do nothing and do not fail.
    data.setPixel32(0, 0, 0xFFFFFFFF);
    data.fillRect({0, 0, 10, 10}, 0xFFFFFFFF);
    EXPECT_EQ(data.getPixel32(0, 0), 0u);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap)
{
    BitmapData data(4, 4, true, 0);
    // The rectangle reaches to 12 in both directions, so just columns and rows 2 and 3 are
    // painted.
    data.fillRect({2, 2, 10, 10}, 0xFF00FF00);
    EXPECT_EQ(data.getPixel32(1, 1), 0u);
    EXPECT_EQ(data.getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(data.getPixel32(3, 3), 0xFF00FF00u);
}

TEST(BitmapData, CopyPixelsReplacesIncludingAlpha)
{
    BitmapData source(2, 2, true, 0);
    source.setPixel32(1, 1, 0xFF0000FF);
    BitmapData target(4, 4, true, 0xFFFFFFFF);
    target.copyPixels(source, {0, 0, 2, 2}, {2, 2});
    // A clear source pixel replaces the white one; blending would have left it white.
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
    EXPECT_EQ(target.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(BitmapData, CopyPixelsWithinOneBitmapReadsTheOldPixels)
{
    BitmapData data(3, 1, true, 0);
    data.setPixel32(0, 0, 0xFF0000FF);
    data.setPixel32(1, 0, 0xFF00FF00);
    // Source and target overlap. Copying from left to right in place would overwrite the green
    // pixel with blue before it was read, and pixel 2 would end up blue as well.
    data.copyPixels(data, {0, 0, 2, 1}, {1, 0});
    EXPECT_EQ(data.getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(data.getPixel32(2, 0), 0xFF00FF00u);
}

TEST(BitmapData, CloneIsIndependent)
{
    BitmapData data(2, 2, true, 0xFF123456);
    const auto copy = data.clone();
    // Changes the original after cloning, so shared pixels would show up in the copy.
    data.setPixel32(0, 0, 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF123456u);
    EXPECT_TRUE(copy->transparent());
}

TEST(BitmapData, ChangeStampMovesWithEveryChange)
{
    BitmapData data(2, 2);
    const auto before = data.changeStamp();
    data.setPixel32(0, 0, 0xFF000000);
    // The stamps are compared for being different; their values carry no meaning here.
    EXPECT_NE(data.changeStamp(), before);
}

TEST(BitmapData, DrawBitmapScales)
{
    BitmapData source(2, 1, true, 0);
    source.setPixel32(0, 0, 0xFFFF0000);
    source.setPixel32(1, 0, 0xFF0000FF);
    BitmapData target(4, 2, true, 0);
    target.draw(source, Matrix::scaling(2, 2));
    // Each source pixel covers two columns, so columns 1 and 2 meet at the colour border. Exact
    // red and exact blue there mean that nothing was smoothed across it.
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 0), 0xFF0000FFu);
}

TEST(BitmapData, PngRoundTripsAndIsDeterministic)
{
    BitmapData data(3, 2, true, 0);
    data.setPixel32(0, 0, 0xFFFF0000);
    data.setPixel32(2, 1, 0x80FFFFFF);
    const auto bytes = data.encodePng();
    // A PNG signature takes eight bytes, with the letter P second.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes, data.clone()->encodePng());
    const auto back = BitmapData::fromEncoded(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    // Exact despite the half alpha, because full white survives the multiplying by alpha and back
    // without loss.
    EXPECT_EQ(back->getPixel32(2, 1), 0x80FFFFFFu);
    EXPECT_EQ(back->getPixel32(1, 0), 0u);
}

TEST(BitmapData, GarbageDoesNotDecode)
{
    EXPECT_EQ(BitmapData::fromEncoded({}), nullptr);
    // Starts like a PNG but breaks off within the signature; the answer is null, as it is for no
    // bytes.
    EXPECT_EQ(BitmapData::fromEncoded({0x89, 'P', 'N', 'G', 1, 2, 3}), nullptr);
}

// Row by row from the top, so two bitmaps of one size can be compared pixel for pixel.
std::vector<std::uint32_t> pixelsOf(const BitmapData& data)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < data.height(); ++y) {
        for (int x = 0; x < data.width(); ++x) pixels.push_back(data.getPixel32(x, y));
    }
    return pixels;
}

std::vector<std::uint32_t> noise(int seed, bool grey, bool fractal = true)
{
    // Starts out clear, so any opaque pixel found later comes from the noise.
    BitmapData data(24, 16, true, 0);
    data.perlinNoise(8, 8, 3, seed, false, fractal, grey);
    return pixelsOf(data);
}

TEST(BitmapData, PerlinNoiseIsDeterministicPerSeed)
{
    EXPECT_EQ(noise(11235, true), noise(11235, true));
    // Even neighbouring seeds must give different pictures.
    EXPECT_NE(noise(11235, true), noise(11236, true));
    EXPECT_EQ(noise(7, false), noise(7, false));
}

TEST(BitmapData, PerlinNoiseVariesAndIsOpaque)
{
    for (const bool grey : {true, false}) {
        for (const bool fractal : {true, false}) {
            const auto pixels = noise(3, grey, fractal);
            int lowest = 255, highest = 0;
            for (const std::uint32_t p : pixels) {
                EXPECT_EQ(p >> 24, 0xFFu);
                if (grey) {
                    // Grey means that red and green both equal blue.
                    EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF));
                }
                // The spread is measured on blue alone. Starting at 255 and 0 lets the first pixel
                // set both ends, and a nearly flat picture fails the check below.
                lowest = std::min(lowest, static_cast<int>(p & 0xFF));
                highest = std::max(highest, static_cast<int>(p & 0xFF));
            }
            EXPECT_GT(highest - lowest, 40) << grey << fractal;
        }
    }
}

}  // namespace
}  // namespace qm
