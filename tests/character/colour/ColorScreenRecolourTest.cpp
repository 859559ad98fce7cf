/*
 * Drags over the palette and checks which layers take the colour, both in their stored value and
 * in the stage's pixels. Each test opens the screen, advances a frame so the compositor is
 * centred, picks a layer by clicking a spot where it shows alone, and then samples the palette.
 * The expected colour is read from the palette's own picture, so no test depends on a fixed hue
 * table. Spots and colours to compare with are taken before the drag, because the drag changes
 * what they are measured against.
 */
#include "ColorScreenFixture.h"

#include "platform/display/BitmapData.h"

#include <cstdlib>
#include <map>

namespace qm {
namespace {

// A spot in the middle row of the palette, where the hue band is neither lightened nor darkened.
constexpr double SPOT_X = 40;
constexpr double SPOT_Y = 60;

// Compares two colours channel by channel with a slack of 3, for pixels that went through drawing:
// 0xFF0000 and 0xFC0303 are near, 0xFF0000 and 0xFB0000 are not. The casts to int matter, as an
// unsigned difference would wrap instead of going below zero.
bool near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

class ColorScreenInEachEnvironment : public ColorScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The test parameter is already set when the fixture is constructed, so the environment can be
    // handed to the base here.
    ColorScreenInEachEnvironment() : ColorScreenFixture(GetParam()) {}

    std::string pngPath(const std::string& what) const
    {
        // The environment is part of the name, so runs of the same test do not overwrite each
        // other's pictures.
        return StageHarness::outputPath("colour-screen-" + what + "-" + GetParam() + ".png");
    }
};

TEST_P(ColorScreenInEachEnvironment, ADragToAPaletteSpotColoursTheWholeTintGroupAndNothingElse)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto hair = layersOf("hair");
    ASSERT_EQ(hair.size(), 3u);
    // The build order puts the back layer first and the fill above it.
    const auto hairBack = hair[0];
    const auto hairFill = hair[1];
    ASSERT_EQ(hairBack->tintGroup(), hairFill->tintGroup()) << "the long hair's two layers share a tint group";
    const auto fillPoint = solePointOf(*hairFill);
    ASSERT_TRUE(fillPoint) << "the hair's fill shows somewhere on its own";
    clickCompositor(*fillPoint);
    ASSERT_EQ(m_screen->currentAsset(), hairFill);

    // Where each other layer of the build shows on its own, and its colour and pixel there before the drag.
    std::map<CharacterAsset*, std::pair<Point, std::uint32_t>> others;
    std::map<CharacterAsset*, int> colorsBefore;
    // Stored colours are noted for each layer, but pixels only for those outside the dragged tint
    // group that show somewhere alone.
    for (const auto& layer : m_builder->characterAssets()) {
        colorsBefore[layer.get()] = layer->color();
        if (layer == hairBack || layer == hairFill) continue;
        if (const auto point = solePointOf(*layer)) others[layer.get()] = {*point, stageColorAt(*point)};
    }
    // Without this the final loop could pass by having almost nothing to compare.
    ASSERT_GE(others.size(), 4u) << "enough of the other layers show to be checked";
    ASSERT_TRUE(harness().savePng(pngPath("before")));

    // The drag starts at x 100 and ends at x 40, so the result must be the colour under its end
    // and not the one first pressed.
    dragOnPalette({SPOT_X + 60, SPOT_Y}, {SPOT_X, SPOT_Y});
    const std::uint32_t spot = m_screen->paletteCopy()->getPixel32(SPOT_X, SPOT_Y) & 0xFFFFFF;
    // Guards the sample itself: a pure red passes, and so does an orange such as 0xFF8000, whose
    // red channel is above 0xC0.
    ASSERT_TRUE(near(spot, 0xFF0000) || (spot >> 16) > 0xC0) << std::hex << spot << " is a warm hue of the band";

    EXPECT_EQ(hairFill->color(), static_cast<int>(spot));
    EXPECT_EQ(hairBack->color(), static_cast<int>(spot)) << "the other layer of the tint group";
    EXPECT_TRUE(near(stageColorAt(*fillPoint), spot)) << std::hex << stageColorAt(*fillPoint);
    // The back layer may be hidden entirely behind others. Then its stored colour above is the
    // only check on it.
    if (const auto backPoint = solePointOf(*hairBack)) {
        EXPECT_TRUE(near(stageColorAt(*backPoint), spot)) << std::hex << stageColorAt(*backPoint);
    }
    for (const auto& [layer, seen] : others) {
        EXPECT_EQ(layer->color(), colorsBefore[layer]) << layer->fileBase();
        // Exact equality, without the slack of near: pixels of an untouched layer have no reason
        // to differ at all.
        EXPECT_EQ(stageColorAt(seen.first), seen.second) << layer->fileBase() << " keeps its pixels";
    }
    ASSERT_TRUE(harness().savePng(pngPath("after")));
}

INSTANTIATE_TEST_SUITE_P(Environments, ColorScreenInEachEnvironment,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP),
                         [](const auto& param) { return param.param; });

// The tests on this fixture run once, in the default environment.
class ColorScreen : public ColorScreenFixture {};

TEST_F(ColorScreen, AnotherTintGroupOfTheSameItemKeepsItsColour)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto teeFill = tintableLayerOf("shirts", 0);
    const auto stripes = tintableLayerOf("shirts", 1);
    ASSERT_TRUE(teeFill && stripes);
    const auto stripePoint = solePointOf(*stripes);
    const auto teePoint = solePointOf(*teeFill);
    ASSERT_TRUE(stripePoint && teePoint);
    const std::uint32_t teeBefore = stageColorAt(*teePoint);
    const int teeColor = teeFill->color();

    clickCompositor(*stripePoint);
    ASSERT_EQ(m_screen->currentAsset(), stripes);
    // Samples at x 120, a different place on the band from the one the other tests use.
    dragOnPalette({SPOT_X + 80, SPOT_Y}, {SPOT_X + 80, SPOT_Y});
    const std::uint32_t spot = m_screen->paletteCopy()->getPixel32(SPOT_X + 80, SPOT_Y) & 0xFFFFFF;

    EXPECT_EQ(stripes->color(), static_cast<int>(spot));
    EXPECT_TRUE(near(stageColorAt(*stripePoint), spot));
    EXPECT_EQ(teeFill->color(), teeColor);
    EXPECT_EQ(stageColorAt(*teePoint), teeBefore) << "the tee's own tint group is left alone";
}

TEST_F(ColorScreen, SamplingStopsAtThePalettesEdgeAndBlackIsNeverApplied)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto target = m_screen->currentAsset();
    ASSERT_TRUE(target);
    const double width = m_screen->paletteCopy()->width();
    const double height = m_screen->paletteCopy()->height();

    // Out from the palette over the rest of the screen: the colour is the last one met on the palette.
    const Point inside = paletteToStage(SPOT_X, SPOT_Y);
    harness().press(inside.x, inside.y);
    EXPECT_TRUE(m_screen->isSampling());
    // The press alone has already sampled, so this is the colour that has to survive everything
    // that follows.
    const int onPalette = target->color();
    const Point beyond = paletteToStage(width + 40, SPOT_Y);
    harness().move(beyond.x, beyond.y);
    EXPECT_FALSE(m_screen->isSampling()) << "leaving the palette stops the sampling";
    // Back over the palette with the pointer still down, at a different place on the band. A
    // sampling that resumed would change the target's colour here.
    const Point elsewhere = paletteToStage(width * 0.7, SPOT_Y);
    harness().move(elsewhere.x, elsewhere.y);
    EXPECT_EQ(target->color(), onPalette) << "moves after leaving sample nothing";
    harness().release(elsewhere.x, elsewhere.y);

    // The black strip along the palette's foot is pure black: it changes nothing.
    ASSERT_EQ(m_screen->paletteCopy()->getPixel32(width / 2, height - 5) & 0xFFFFFF, 0u);
    dragOnPalette({width / 2, height - 5}, {width / 2 + 20, height - 5});
    EXPECT_EQ(target->color(), onPalette);
}

TEST_F(ColorScreen, ResetTakesTheColourOffTheTintGroupAndWithoutATargetDoesNothing)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto hairFill = tintableLayerOf("hair", 0);
    const auto fillPoint = solePointOf(*hairFill);
    ASSERT_TRUE(fillPoint);
    clickCompositor(*fillPoint);
    dragOnPalette({SPOT_X, SPOT_Y}, {SPOT_X, SPOT_Y});
    // Makes sure there is a colour for the reset to remove.
    ASSERT_GT(hairFill->color(), 0);

    harness().click(*m_screen->resetBtn());
    EXPECT_EQ(hairFill->color(), CharacterAsset::NO_COLOR);
    EXPECT_EQ(layersOf("hair").front()->color(), CharacterAsset::NO_COLOR) << "the whole tint group";

    // Takes the target away on the compositor, so the reset and the drag below have no layer to
    // act on.
    m_builder->setColorTarget(nullptr);
    const int teeColor = tintableLayerOf("shirts", 0)->color();
    harness().click(*m_screen->resetBtn());
    dragOnPalette({SPOT_X, SPOT_Y}, {SPOT_X, SPOT_Y});
    EXPECT_EQ(tintableLayerOf("shirts", 0)->color(), teeColor);
}

}  // namespace
}  // namespace qm
