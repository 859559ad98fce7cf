#include "platform/display/BitmapData.h"
#include "platform/display/DecodedPictureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm {
namespace {

constexpr int WIDTH = 300;
constexpr int HEIGHT = 400;
constexpr std::size_t FULL_BYTES = std::size_t{WIDTH} * HEIGHT * 4;
constexpr std::uint32_t INK = 0xFF3366CC;

// A wearable picture as the catalogue has them: a large clear canvas with a patch drawn on it `rows` high.
std::vector<std::uint8_t> wearable(int rows, std::uint32_t ink = INK)
{
    BitmapData canvas(WIDTH, HEIGHT, true, 0);
    canvas.fillRect({100, 50, 40, static_cast<double>(rows)}, ink);
    canvas.setPixel32(120, 50, 0x80FF0000);
    return canvas.encodePng();
}

class DecodedPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(cache().heldCount(), 0u) << "a picture of another test is still held"; }
    void TearDown() override { cache().setBudget(DecodedPictureCache::DEFAULT_BUDGET); }

    static DecodedPictureCache& cache() { return DecodedPictureCache::instance(); }

    // What the picture holds when it is held alone.
    static std::size_t heldAlone(const std::vector<std::uint8_t>& bytes)
    {
        const auto picture = BitmapData::fromEncoded(bytes);
        return cache().heldBytes();
    }
};

// The clear part of a large picture is never written, so only the rows round the drawing cost memory.
TEST_F(DecodedPictureCacheTest, OnlyTheRowsRoundTheDrawingAreHeld)
{
    const auto picture = BitmapData::fromEncoded(wearable(30));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cache().heldCount(), 1u);
    EXPECT_GT(cache().heldBytes(), 0u);
    EXPECT_LT(cache().heldBytes(), FULL_BYTES / 5);
    EXPECT_EQ(picture->width(), WIDTH);
    EXPECT_EQ(picture->height(), HEIGHT);
    EXPECT_EQ(picture->getPixel32(110, 60), INK);
    EXPECT_EQ(picture->getPixel32(10, 10), 0u);
    EXPECT_EQ(picture->getPixel32(WIDTH - 1, HEIGHT - 1), 0u);
}

// Beyond the budget the least recently used picture goes first; reading one makes it the most recent.
TEST_F(DecodedPictureCacheTest, TheLeastRecentlyUsedPictureGoesFirst)
{
    const auto small = wearable(10);
    const auto middle = wearable(60);
    const auto large = wearable(150);
    const std::size_t s = heldAlone(small);
    const std::size_t m = heldAlone(middle);
    const std::size_t l = heldAlone(large);
    ASSERT_LT(s, m);
    ASSERT_LT(m, l);
    cache().setBudget(s + m + l - 1);

    struct Case {
        bool readSmallAgain;
        std::size_t held;
    };
    for (const Case& c : {Case{false, m + l}, Case{true, s + l}}) {
        const auto first = BitmapData::fromEncoded(small);
        const auto second = BitmapData::fromEncoded(middle);
        if (c.readSmallAgain) {
            EXPECT_EQ(first->getPixel32(110, 52), INK);
        }
        const auto third = BitmapData::fromEncoded(large);
        EXPECT_EQ(cache().heldCount(), 2u) << c.readSmallAgain;
        EXPECT_EQ(cache().heldBytes(), c.held) << c.readSmallAgain;
    }
}

// However many pictures pass, the cache keeps to its budget, and each one let go reads as it was.
TEST_F(DecodedPictureCacheTest, ManyPicturesStayWithinTheBudgetAndComeBackTheSame)
{
    const auto bytes = wearable(40);
    const std::size_t one = heldAlone(bytes);
    cache().setBudget(3 * one);
    std::vector<std::shared_ptr<BitmapData>> pictures;
    std::vector<std::vector<std::uint8_t>> encoded;
    for (int i = 0; i < 20; ++i) {
        encoded.push_back(wearable(40, 0xFF000000 | static_cast<std::uint32_t>(i * 0x0A0B0C)));
        pictures.push_back(BitmapData::fromEncoded(encoded.back()));
        EXPECT_LE(cache().heldBytes(), cache().budget());
    }
    EXPECT_EQ(cache().heldCount(), 3u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i]->getPixel32(101, 51), 0xFF000000 | static_cast<std::uint32_t>(i * 0x0A0B0C)) << i;
        EXPECT_EQ(pictures[i]->encodePng(), encoded[i]) << i;
        EXPECT_LE(cache().heldBytes(), cache().budget());
    }
    pictures.clear();
    EXPECT_EQ(cache().heldCount(), 0u);
    EXPECT_EQ(cache().heldBytes(), 0u);
}

// Opaque and half-transparent pictures, of every size, read back the same after their pixels were let go.
TEST_F(DecodedPictureCacheTest, EveryKindOfPictureDecodesAgainToTheSamePixels)
{
    BitmapData opaque(90, 70, false, 0xFF204060);
    opaque.fillRect({10, 10, 30, 20}, 0xFFFFCC00);
    BitmapData faint(700, 500, true, 0x40FFFFFF);
    faint.fillRect({600, 400, 90, 90}, 0xC0102030);
    BitmapData tiny(1, 1, true, 0xFF00FF00);
    for (const BitmapData* source : {&opaque, &faint, &tiny}) {
        const std::vector<std::uint8_t> bytes = source->encodePng();
        const auto picture = BitmapData::fromEncoded(bytes);
        ASSERT_NE(picture, nullptr);
        cache().setBudget(1);
        const auto other = BitmapData::fromEncoded(wearable(5));
        EXPECT_EQ(cache().heldCount(), 1u);
        EXPECT_EQ(picture->transparent(), source->transparent());
        EXPECT_EQ(picture->encodePng(), bytes) << source->width();
        EXPECT_EQ(picture->getPixel32(source->width() - 1, source->height() - 1),
                  source->getPixel32(source->width() - 1, source->height() - 1));
        cache().setBudget(DecodedPictureCache::DEFAULT_BUDGET);
    }
}

// A picture drawn on is the bitmap's own from then on: the cache never takes the drawing away.
TEST_F(DecodedPictureCacheTest, APictureDrawnOnKeepsTheDrawing)
{
    const auto picture = BitmapData::fromEncoded(wearable(20));
    picture->setPixel32(5, 5, 0xFFABCDEF);
    EXPECT_EQ(cache().heldCount(), 0u);
    cache().setBudget(1);
    std::vector<std::shared_ptr<BitmapData>> others;
    for (int i = 0; i < 4; ++i) others.push_back(BitmapData::fromEncoded(wearable(20)));
    EXPECT_EQ(picture->getPixel32(5, 5), 0xFFABCDEFu);
    EXPECT_EQ(picture->getPixel32(110, 60), INK);
}

// A picture larger than the whole budget is still there to be drawn while it is the one in use.
TEST_F(DecodedPictureCacheTest, APictureLargerThanTheBudgetIsStillDrawn)
{
    cache().setBudget(1);
    const auto picture = BitmapData::fromEncoded(wearable(300));
    EXPECT_EQ(cache().heldCount(), 1u);
    EXPECT_EQ(picture->getPixel32(139, 349), INK);
    BitmapData target(WIDTH, HEIGHT, true, 0);
    target.draw(*picture);
    EXPECT_EQ(target.getPixel32(139, 349), INK);
}

}  // namespace
}  // namespace qm
