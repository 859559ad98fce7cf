/*
 * Draws small scenes and compares single pixels with values worked out by hand, covering colour
 * transforms, glow and colour matrix filters, alpha masks, clipping, group opacity and the scaled
 * output of Renderer. Most scenes go through the drawn helper, whose untouched pixels read as 0,
 * so an expected 0 means nothing was painted there. The blur is also compared with boxPass, a
 * plain integer model of one pass, run across and then down. Pixels are read as unpremultiplied
 * ARGB, and a tolerance is allowed where half or low alpha makes rounding matter.
 */
#include "DisplayFixtures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm {
namespace {

using testing::closeColour;
using testing::drawn;
using testing::filledRect;

std::shared_ptr<Bitmap> solidBitmap(int width, int height, std::uint32_t argb)
{
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(width, height, true, argb));
}

TEST(ColorTransforms, ConcatenateDownTheTree)
{
    Sprite root;
    auto outer = std::make_shared<Sprite>();
    auto layer = solidBitmap(2, 2, 0xFF808080);
    root.addChild(outer);
    outer->addChild(layer);
    // The order shows in the red channel: inner first gives (128 + 10) / 2 = 69, or 0x45, whereas
    // outer first would give 128 / 2 + 10 = 74. Green is touched by neither and stays 0x80.
    ColorTransform halfRed;
    halfRed.redMultiplier = 0.5;
    outer->setColorTransform(halfRed);
    ColorTransform lift;
    lift.redOffset = 10;
    lift.blueOffset = -28;
    layer->setColorTransform(lift);
    // The inner transform applies first: red (128 + 10) / 2, blue 128 - 28.
    EXPECT_EQ(drawn(root, 2, 2)->getPixel32(0, 0), 0xFF458064u);
}

TEST(ColorTransforms, TintRecoloursShapesAndBitmapsButKeepsAlpha)
{
    Sprite root;
    auto shape = filledRect(0, 0, 1, 1, 0x00FF00, 0.5);
    auto bitmap = solidBitmap(1, 1, 0x40FFFFFF);
    bitmap->setX(1);
    root.addChild(shape);
    root.addChild(bitmap);
    shape->setColorTransform(ColorTransform::tint(0x0000FF));
    bitmap->setColorTransform(ColorTransform::tint(0xFF0000));
    const auto pixels = drawn(root, 2, 1);
    // The fill's alpha of 0.5 has no exact 8-bit value, and the bitmap's low alpha of 0x40
    // magnifies rounding when colours are un-premultiplied, hence the wider tolerance for the
    // second pixel.
    EXPECT_TRUE(closeColour(pixels->getPixel32(0, 0), 0x800000FF, 1)) << std::hex << pixels->getPixel32(0, 0);
    EXPECT_TRUE(closeColour(pixels->getPixel32(1, 0), 0x40FF0000, 2)) << std::hex << pixels->getPixel32(1, 0);
}

TEST(ColorTransforms, DrawTakesAnExtraTransform)
{
    const auto shape = filledRect(0, 0, 1, 1, 0xFFFFFF);
    BitmapData target(1, 1, true, 0);
    const ColorTransform black = ColorTransform::tint(0x000000);
    // The target starts clear, so the full alpha in the result proves that the shape was drawn,
    // and the black that its white fill was recoloured.
    target.draw(*shape, {}, &black);
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF000000u);
}

// A black square of 4 x 4 pixels at (4, 4) with a glow, drawn into 12 x 12.
BitmapDataPtr glowingSquare(const GlowFilter& glow)
{
    Sprite root;
    auto square = filledRect(4, 4, 4, 4, 0x000000);
    square->setFilters({std::make_shared<GlowFilter>(glow)});
    root.addChild(square);
    return drawn(root, 12, 12);
}

TEST(GlowFilter, StrengthOf255GivesAHardOnePixelOutline)
{
    // The square covers 4 to 7 both ways. One pixel outside an edge the blurred alpha is about 255
    // / 4 = 64, and diagonally off a corner about 16; times 255 both clamp to full. Two pixels out
    // the blur is zero, which no strength can raise.
    const auto pixels = glowingSquare(GlowFilter(0xFF0000, 1, 2, 2, 255, 1));
    const struct {
        int x, y;
        std::uint32_t expected;
    } cases[] = {{5, 5, 0xFF000000}, {3, 5, 0xFFFF0000}, {8, 6, 0xFFFF0000}, {5, 3, 0xFFFF0000},
                 {3, 3, 0xFFFF0000}, {2, 5, 0},          {9, 6, 0},          {5, 9, 0}};
    for (const auto& c : cases) EXPECT_EQ(pixels->getPixel32(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(GlowFilter, SoftGlowFadesAndGrowsTheBoundsByTheBlur)
{
    // A box of 6 reaches 3 pixels out; alpha and strength scale the glow.
    const auto pixels = glowingSquare(GlowFilter(0x00FF00, 0.5, 6, 6, 2, 1));
    // The square's left edge is at x = 4, so x = 3 is one pixel out, x = 1 is the third and last
    // pixel reached, and x = 0 lies beyond the glow. The colour stays pure green while the alpha
    // falls.
    const std::uint32_t near = pixels->getPixel32(3, 6);
    const std::uint32_t far = pixels->getPixel32(1, 6);
    EXPECT_EQ(near & 0xFFFFFF, 0x00FF00u);
    EXPECT_GT(near >> 24, far >> 24);
    EXPECT_GT(far >> 24, 0u);
    EXPECT_EQ(pixels->getPixel32(0, 6), 0u);
    EXPECT_EQ(pixels->getPixel32(5, 5), 0xFF000000u);
}

TEST(GlowFilter, StrengthIsClampedAndQualityAddsPasses)
{
    EXPECT_EQ(GlowFilter(0, 1, 2, 2, 1000, 1).strength(), 255);
    EXPECT_EQ(GlowFilter(0, 1, 2, 2, -3, 1).strength(), 0);
    // A second pass blurs the result of the first, so the outline's reach grows from one pixel to
    // two.
    const auto one = glowingSquare(GlowFilter(0xFF0000, 1, 2, 2, 255, 1));
    const auto two = glowingSquare(GlowFilter(0xFF0000, 1, 2, 2, 255, 2));
    EXPECT_EQ(one->getPixel32(2, 5), 0u);
    EXPECT_EQ(two->getPixel32(2, 5), 0xFFFF0000u);
}

// One pass of a box of `width` pixels over `values` (rows of `size` by `size`), across or down: whole
// neighbours within half the width weigh 256, the next ones the rest of the half width in 1/256; the sum is
// divided by the total weight, rounded half up. Values beyond the edge are clear.
std::vector<int> boxPass(const std::vector<int>& values, int size, double width, bool across)
{
    // Width 7.3 gives half = 3.65, full = 3 and edge = 0.15 * 256, rounded to 38, so the weight is
    // 7 * 256 + 2 * 38 = 1868. Width 3 gives full = 1 and edge = 0, a plain average of three
    // pixels.
    const double half = width / 2;
    const int full = static_cast<int>(std::floor(half - 0.5));
    const int edge = static_cast<int>(std::lround((half - (full + 0.5)) * 256));
    const int weight = (2 * full + 1) * 256 + 2 * edge;
    const auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size ? 0 : values[y * size + x]; };
    std::vector<int> result(values.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto step = [&](int k) { return across ? at(x + k, y) : at(x, y + k); };
            int total = (step(-full - 1) + step(full + 1)) * edge;
            for (int k = -full; k <= full; ++k) total += step(k) * 256;
            // Adding half the weight before the integer division rounds halves up; this holds
            // because the alphas, and so the total, are never negative.
            result[y * size + x] = (total + weight / 2) / weight;
        }
    }
    return result;
}

class GlowBlur : public ::testing::TestWithParam<double> {};

// Beside scattered dots of many alphas, a white glow of strength 1 shows the blurred alpha itself: the
// rounded box across, then the rounded box down.
TEST_P(GlowBlur, IsABoxAcrossThenDownRoundedAfterEachPass)
{
    // The dots fill 24 to 34 both ways. The widest blur tested, 32, reaches 16 pixels further, to
    // 8 and 50, so the glow is not cut off by the edge of the picture.
    constexpr int SIZE = 60;
    constexpr int AT = 24;
    const double width = GetParam();
    auto dots = std::make_shared<BitmapData>(11, 11, true, 0);
    std::vector<int> alpha(SIZE * SIZE, 0);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            // Keeps the cells where x and y are equal modulo 4, about a quarter of them, which
            // leaves clear pixels between the dots where the glow can be read by itself.
            if ((x * 3 + y * 5) % 4 != 0) continue;
            const int a = 40 + (x * 37 + y * 91) % 216;
            dots->setPixel32(x, y, static_cast<std::uint32_t>(a) << 24);
            alpha[(y + AT) * SIZE + x + AT] = a;
        }
    }
    Sprite root;
    auto layer = std::make_shared<Bitmap>(dots);
    layer->setPosition(AT, AT);
    layer->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, width, width, 1, 1)});
    root.addChild(layer);
    const auto pixels = drawn(root, SIZE, SIZE);
    const auto blurred = boxPass(boxPass(alpha, SIZE, width, true), SIZE, width, false);
    int differing = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Pixels under a dot are skipped, because there the dot's own alpha is combined with
            // the glow.
            if (alpha[y * SIZE + x] == 0 && static_cast<int>(pixels->getPixel32(x, y) >> 24) != blurred[y * SIZE + x])
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "blur " << width;
}

// Even widths give the outermost neighbours half weight, odd ones need no partial neighbour, and
// the fractional widths give other weights, such as 192 of 256 for 2.5.
INSTANTIATE_TEST_SUITE_P(Widths, GlowBlur, ::testing::Values(2, 3, 4, 6, 10, 16, 32, 2.5, 7.3));

// Red out of red alone: red * multiplier + offset, rounded half away from zero and clamped to a channel.
TEST(ColorMatrixFilter, RoundsHalvesAwayFromZeroAndClampsEachChannel)
{
    struct Case {
        double multiplier;
        double offset;
        std::uint32_t red;
        std::uint32_t expected;
    };
    // The offset just below 0.5 catches rounding done as floor(x + 0.5), since that sum becomes 1
    // in double arithmetic. The offset of -1e300 does not fit an integer, so the clamp has to come
    // before the conversion. With -0.5 the value rounds to -1 and is then clamped to 0.
    const Case cases[] = {
        {0.5, 0, 5, 3},       {0.5, 0, 4, 2},        {0.5, 0, 1, 1},   {1, 0.49999999999999994, 0, 0},
        {1, -0.5, 0, 0},      {1, -0.5, 1, 1},       {1.5, 0, 200, 255}, {1, 300, 0, 255},
        {-1, 0, 9, 0},        {1, 0.5, 254, 255},    {0.999, 0, 255, 255}, {1, -1e300, 7, 0},
    };
    for (const Case& c : cases) {
        ColorMatrixFilter::Values m = ColorMatrixFilter::identity();
        // The matrix has four rows of five values, one row for each output channel: entry 0 is
        // red's share of red and entry 4 the offset added to red.
        m[0] = c.multiplier;
        m[4] = c.offset;
        const std::uint32_t out = ColorMatrixFilter(m).apply(0xFF000000 | c.red << 16 | 0x4080);
        EXPECT_EQ(out >> 16 & 0xFF, c.expected) << c.multiplier << " * " << c.red << " + " << c.offset;
        EXPECT_EQ(out & 0xFF00FFFF, 0xFF004080u);
    }
}

TEST(ColorMatrixFilter, AppliesTheMatrixToUnpremultipliedPixels)
{
    ColorMatrixFilter::Values swap = {0, 0, 1, 0, 0,  //
                                      0, 1, 0, 0, 0,  //
                                      1, 0, 0, 0, 0,  //
                                      0, 0, 0, 1.5, -40};
    const ColorMatrixFilter filter(swap);
    // Red and blue change places, and alpha becomes 128 * 1.5 - 40 = 152, or 0x98. The colours are
    // not scaled by either alpha.
    EXPECT_EQ(filter.apply(0x80102030), 0x98302010u);
    EXPECT_EQ(ColorMatrixFilter().apply(0x80102030), 0x80102030u);
    // Alpha 16 * 1.5 - 40 = -16 is clamped to 0 instead of wrapping round.
    EXPECT_EQ(filter.apply(0x10FFFFFF) >> 24, 0u);

    Sprite root;
    auto layer = solidBitmap(1, 1, 0xFF102030);
    layer->setFilters({std::make_shared<ColorMatrixFilter>(swap)});
    root.addChild(layer);
    EXPECT_EQ(drawn(root, 1, 1)->getPixel32(0, 0), 0xFF302010u);
}

// A red 8 x 8 square masked by a shape over its left half.
struct MaskedSquare {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    ShapePtr content = filledRect(0, 0, 8, 8, 0xFF0000);
    ShapePtr mask = filledRect(0, 0, 4, 8, 0xFFFFFF);

    MaskedSquare()
    {
        root->addChild(content);
        root->addChild(mask);
        // The mask is a sibling of the content under the same root, so both share one coordinate
        // space and the cut falls at x = 4.
        content->setMask(mask);
    }
};

TEST(AlphaMask, ShowsOnlyWhereTheMaskIsAndIsNotDrawn)
{
    MaskedSquare scene;
    const auto pixels = drawn(*scene.root, 8, 8);
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(6, 1), 0u);
}

TEST(AlphaMask, WorksWhileHidden)
{
    MaskedSquare scene;
    scene.mask->setVisible(false);
    const auto pixels = drawn(*scene.root, 8, 8);
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(6, 1), 0u);
}

TEST(AlphaMask, MultipliesByTheMaskAlpha)
{
    MaskedSquare scene;
    // The new fill covers the whole square, so (6, 6), outside the former mask, now shows at half
    // alpha. The mask's black fill leaves the red alone: its alpha counts, not its colour.
    scene.mask->graphics().clear();
    scene.mask->graphics().beginFill(0, 0.5);
    scene.mask->graphics().drawRect(0, 0, 8, 8);
    EXPECT_TRUE(closeColour(drawn(*scene.root, 8, 8)->getPixel32(6, 6), 0x80FF0000, 1));
}

TEST(AlphaMask, FollowsThroughDrawAtAScale)
{
    MaskedSquare scene;
    scene.mask->setVisible(false);
    // At twice the size the mask's edge moves from x = 4 to x = 8, so column 7 is the last one
    // shown, even though the mask itself is hidden.
    const auto pixels = drawn(*scene.root, 16, 16, Matrix::scaling(2, 2));
    EXPECT_EQ(pixels->getPixel32(7, 15), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(8, 0), 0u);
    EXPECT_EQ(pixels->getPixel32(15, 15), 0u);
}

TEST(AlphaMask, IsForgottenWhenItDies)
{
    MaskedSquare scene;
    // The parent and the scene each own the mask, so both must let go before it dies. Setting it
    // as a mask does not keep it alive.
    scene.root->removeChild(scene.mask.get());
    scene.mask.reset();
    EXPECT_EQ(scene.content->mask(), nullptr);
    EXPECT_EQ(drawn(*scene.root, 8, 8)->getPixel32(6, 1), 0xFFFF0000u);
}

TEST(BitmapDataDraw, IgnoresTheSourcesOwnSettingsButNotItsChildren)
{
    Sprite source;
    // Each of these settings would spoil the expected pixels if it were applied: the position
    // would move the child away, the clip would cut it off, and the glow would turn (1, 1) blue.
    source.setPosition(5, 5);
    source.setScale(3);
    source.setRotation(45);
    source.setAlpha(0.2);
    source.setVisible(false);
    source.setColorTransform(ColorTransform::tint(0x00FF00));
    source.setFilters({std::make_shared<GlowFilter>(0x0000FF, 1, 2, 2, 255, 1)});
    source.setClipRect(Rectangle{0, 0, 1, 1});
    auto child = filledRect(0, 0, 1, 1, 0xFF0000);
    child->setPosition(2, 1);
    // The child's own placement does count: starting at (2, 1) with a doubled width, it covers (2,
    // 1) and (3, 1).
    child->setScaleX(2);
    source.addChild(child);
    const auto pixels = drawn(source, 5, 3);
    EXPECT_EQ(pixels->getPixel32(2, 1), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(3, 1), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(1, 1), 0u);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
}

TEST(BitmapDataDraw, HonoursDescendantsHiddenAndClipped)
{
    Sprite source;
    auto hidden = filledRect(0, 0, 2, 2, 0xFF0000);
    hidden->setVisible(false);
    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(filledRect(0, 0, 4, 4, 0x0000FF));
    // The clip keeps columns and rows 0 to 2 of the 4 x 4 blue square, so (2, 2) is the last pixel
    // inside on the diagonal and column 3 stays clear.
    clipped->setClipRect(Rectangle{0, 0, 3, 3});
    source.addChild(hidden);
    source.addChild(clipped);
    const auto pixels = drawn(source, 4, 4);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(3, 3), 0u);
    EXPECT_EQ(pixels->getPixel32(3, 0), 0u);
}

TEST(BitmapDataDraw, ClipRectLimitsTheDrawing)
{
    const auto shape = filledRect(0, 0, 4, 4, 0xFF0000);
    BitmapData target(4, 4, true, 0);
    // The rectangle is x, y, width and height in target pixels, so it lets through pixels 1 and 2
    // in each direction and not 3.
    target.draw(*shape, {}, nullptr, false, Rectangle{1, 1, 2, 2});
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(3, 3), 0u);
}

TEST(GroupOpacity, ContainerFadesAsOneLayer)
{
    Stage stage(4, 1);
    auto group = std::make_shared<Sprite>();
    group->addChild(filledRect(0, 0, 3, 1, 0xFF0000));
    group->addChild(filledRect(1, 0, 3, 1, 0x0000FF));
    // The shapes overlap at x = 1 and 2. Fading each child by itself would give about 0x7F3FBF
    // there, with red showing through, instead of the 0x7F7FFF expected below.
    group->setAlpha(0.5);
    stage.addChild(group);
    BitmapData frame(4, 1);
    Renderer renderer;
    renderer.render(stage, frame);
    // Blue over red at half over white: the red does not show through the blue.
    EXPECT_TRUE(closeColour(frame.getPixel32(1, 0), 0xFF7F7FFF, 2)) << std::hex << frame.getPixel32(1, 0);
    EXPECT_TRUE(closeColour(frame.getPixel32(0, 0), 0xFFFF7F7F, 2)) << std::hex << frame.getPixel32(0, 0);
}

TEST(Renderer, DrawsTheStageColourAndTree)
{
    Stage stage(3, 2);
    stage.setColor(0x102030);
    auto shape = filledRect(0, 0, 1, 1, 0xFF0000);
    shape->setPosition(2, 1);
    stage.addChild(shape);
    // The frame's starting size does not matter: render resizes it to the stage size times the
    // scale, here 3 wide.
    BitmapData frame(1, 1);
    Renderer renderer;
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.width(), 3);
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(frame.getPixel32(2, 1), 0xFFFF0000u);
    BitmapData doubled(1, 1);
    // At scale 2 the stage pixel (2, 1) covers x 4 to 5 and y 2 to 3, so (5, 3) is its far corner.
    EXPECT_TRUE(renderer.render(stage, doubled, 2));
    EXPECT_EQ(doubled.width(), 6);
    EXPECT_EQ(doubled.getPixel32(5, 3), 0xFFFF0000u);
}

}  // namespace
}  // namespace qm
