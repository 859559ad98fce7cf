/*
 * Checks the busy bar's endless stripe movement and the bitmap drawing beneath it. LoaderBar moves
 * a Stripes bitmap upwards behind a mask, one step per frame, so its tests count frames and
 * compare the bitmap's y. The Stripes tests need no stage: they draw into a bitmap of a chosen
 * size and read single pixels back.
 */
#include "platform/display/Sprite.h"
#include "widgets/LoaderBar.h"
#include "widgets/Stripes.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

class LoaderBarTest : public WidgetFixture {};

TEST_F(LoaderBarTest, StripesAreTwiceTheWindowHighAndMaskedByIt)
{
    const auto bar = addToStage(std::make_shared<LoaderBar>());
    const auto window = bar->getChildByName("stripeMask");
    ASSERT_TRUE(window && bar->stripes() && bar->getChildByName("bg"));
    EXPECT_EQ(bar->stripes()->bitmapData()->width(), window->width());
    EXPECT_EQ(bar->stripes()->bitmapData()->height(), 2 * window->height());
    EXPECT_EQ(bar->stripes()->mask(), window.get());
    EXPECT_EQ(bar->stripes()->y(), 0);
}

TEST_F(LoaderBarTest, StripesRiseTwoPixelsAFrameAndWrapByHalfTheirHeight)
{
    const auto bar = addToStage(std::make_shared<LoaderBar>());
    // The numbers below rest on this height. Twelve frames of 2 pixels reach -24, half of the
    // 48-pixel bitmap. The thirteenth gives -2 and not -26, as -24 and 0 are the same place in the
    // cycle.
    ASSERT_EQ(bar->getChildByName("stripeMask")->height(), 24);
    harness().advanceFrames(12);
    EXPECT_EQ(bar->stripes()->y(), -24);
    harness().advanceFrames(1);
    EXPECT_EQ(bar->stripes()->y(), -2);
}

TEST_F(LoaderBarTest, StopFreezesTheStripesAndPlayResumes)
{
    const auto bar = addToStage(std::make_shared<LoaderBar>());
    harness().advanceFrames(3);
    bar->stop();
    harness().advanceFrames(5);
    EXPECT_EQ(bar->stripes()->y(), -6);
    EXPECT_FALSE(bar->isPlaying());
    bar->play();
    bar->play();
    harness().advanceFrames(2);
    // Three frames gave -6 and two more give -10. If the second play had added another step per
    // frame, the value would be -14.
    EXPECT_EQ(bar->stripes()->y(), -10) << "a second play does not double the speed";
}

TEST_F(LoaderBarTest, StripesStandStillWhileTheBarCannotBeSeen)
{
    const auto holder = addToStage(std::make_shared<Sprite>());
    const auto bar = std::make_shared<LoaderBar>();
    holder->addChild(bar);
    // Runs three frames in the current state and expects no movement, while isPlaying stays true:
    // being out of sight pauses the movement without counting as a stop.
    const auto stillFor = [&](const char* why) {
        const double before = bar->stripes()->y();
        harness().advanceFrames(3);
        EXPECT_EQ(bar->stripes()->y(), before) << why;
        EXPECT_TRUE(bar->isPlaying()) << why << ": it goes on once seen again";
    };
    bar->setVisible(false);
    stillFor("hidden");
    // Each cause is undone before the next one is set, so that one cause at a time holds the
    // stripes.
    bar->setVisible(true);
    holder->setAlpha(0);
    stillFor("inside a fully transparent parent");
    holder->setAlpha(1);
    holder->setY(2 * stage().stageHeight());
    stillFor("below the stage");
    holder->setY(0);
    // The local pointer keeps the bar alive while it has no parent, so it can be added again
    // below.
    holder->removeChild(bar.get());
    stillFor("off the stage");
    holder->addChild(bar);
    harness().advanceFrames(3);
    // Three visible frames make exactly -6, so none of the twelve frames spent out of sight moved
    // the stripes.
    EXPECT_EQ(bar->stripes()->y(), -6) << "seen again, it moves on from where it stood";
}

struct StripeCase {
    const char* direction;
    const char* mirror;
};

class StripesTest : public ::testing::TestWithParam<StripeCase> {};

TEST_P(StripesTest, BandsRiseForwardAndFallBackAsMirrorImages)
{
    Stripes rising(60, 48);
    rising.drawStripes(GetParam().direction, 12, 12, 0xFFCC00, 1);
    Stripes falling(60, 48);
    falling.drawStripes(GetParam().mirror, 12, 12, 0xFFCC00, 1);
    const BitmapData& up = *rising.bitmapData();
    const BitmapData& down = *falling.bitmapData();
    int covered = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 60; ++x) {
            // Row y of one bitmap must equal row 47 - y of the other, as 47 is the last of the 48
            // rows: row 0 is compared with row 47.
            EXPECT_EQ(up.getPixel32(x, y), down.getPixel32(x, 47 - y)) << x << "," << y;
            // Only fully opaque pixels in the exact colour count, so softened edge pixels are left
            // out. The tolerance of 288 around 1440 leaves room for them.
            if (up.getPixel32(x, y) == 0xFFFFCC00) ++covered;
        }
    // Bands of 12 every 24 pixels cover about half.
    EXPECT_NEAR(covered, 60 * 48 / 2, 60 * 48 / 10);
}

INSTANTIATE_TEST_SUITE_P(Directions, StripesTest,
                         ::testing::Values(StripeCase{"forward", "back"}, StripeCase{"up", "down"}),
                         [](const auto& tested) { return std::string(tested.param.direction); });

TEST(StripesLayoutTest, ForwardBandOfRowZeroStartsAtTheLeftEdge)
{
    Stripes stripes(60, 48);
    stripes.drawStripes("forward", 12, 12, 0xFFCC00, 1);
    const BitmapData& pixels = *stripes.bitmapData();
    // With bands and gaps of 12, row 0 has a band from 0, a gap from 12 and the next band from 24.
    // The samples at 5, 17 and 29 lie near the middle of each, away from their edges.
    EXPECT_EQ(pixels.getPixel32(5, 0), 0xFFFFCC00u);
    EXPECT_EQ(pixels.getPixel32(17, 0), 0u);
    EXPECT_EQ(pixels.getPixel32(29, 0), 0xFFFFCC00u);
}

TEST(StripesLayoutTest, UnknownDirectionLeavesTheBitmapTransparent)
{
    Stripes stripes(40, 24);
    stripes.drawStripes("sideways", 12, 12, 0xFFCC00, 1);
    // ASSERT ends the test at the first coloured pixel instead of reporting up to 960 of them.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(stripes.bitmapData()->getPixel32(x, y), 0u);
}

TEST(StripesLayoutTest, OpacityIsKeptInThePixels)
{
    Stripes stripes(40, 24);
    stripes.drawStripes("forward", 12, 12, 0xFFFFFF, 0.5);
    const std::uint32_t pixel = stripes.bitmapData()->getPixel32(5, 0);
    // Half of 255 is 127.5, hence 128 with some tolerance. The colour must read back as full
    // white, not scaled down by the alpha.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 2);
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
}

TEST(StripesLayoutTest, ASpacingThatCancelsTheWidthStillEnds)
{
    Stripes stripes(40, 24);
    // -12 and 12 add up to 0, so a loop that moves on by their sum would never end. The test
    // passes by returning with something drawn.
    stripes.drawStripes("forward", -12, 12, 0xFFCC00, 1);
    EXPECT_NE(stripes.bitmapData()->getPixel32(5, 0), 0u);
}

}  // namespace
}  // namespace qm
