/*
 * Tests what a layer does with its picture: edge alpha, tints and skin tones, tint groups, hands
 * and mask layers, hit tests, the highlight and the reduced display copies. The colour tests load
 * a uniform picture through loadedLayer and read a rendered pixel through pixelOf, so they check
 * the drawn result beside the stored colour. The resize tests call static functions of
 * CharacterAsset without a layer, and compare them with listed step sizes and with an exact area
 * average worked out here.
 */
#include "LayerFixture.h"

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/tween/ColorAdjustment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace qm {
namespace {

// Opaque mid grey, the usual source pixel here: reading it back unchanged shows that no colour is
// applied.
constexpr std::uint32_t GREY = 0xFF808080;

// Compares channel by channel, since a difference between the whole numbers would weigh alpha and
// red far above blue. 0x6E336699 and 0x6D336699 differ by 1 in alpha only, which the default
// tolerance accepts.
void expectNear(std::uint32_t got, std::uint32_t want, int tolerance = 1)
{
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), tolerance)
            << std::hex << "got " << got << " want " << want;
}

class CharacterAssetTest : public LayerFixture {
protected:
    // The picture is one flat colour, so a single pixel can speak for the whole layer.
    CharacterAssetPtr loadedLayer(CharacterAssetFields fields, std::uint32_t argb = GREY)
    {
        auto layer = makeLayer(std::move(fields));
        loadWith(layer, picture(2, 2, argb));
        return layer;
    }
    // Renders the layer first, so the value includes its colouring and is not just the source
    // bitmap's.
    std::uint32_t pixelOf(const CharacterAsset& layer) const { return render(layer, 2, 2)->getPixel32(0, 0); }
};

// The three pixels take one value from each part of the alpha curve: full alpha stays, a middle
// value rises and a low one drops to nothing.
TEST_F(CharacterAssetTest, FaintEdgesVanishAndTheRestGrowsFirmer)
{
    auto image = picture(3, 1, 0);
    image->setPixel32(0, 0, 0xFF808080);
    image->setPixel32(1, 0, 0x64808080);  // alpha 100 -> 110
    image->setPixel32(2, 0, 0x14808080);  // alpha 20 -> 0
    const auto layer = makeLayer();
    loadWith(layer, image);
    const auto drawn = render(*layer, 3, 1);
    EXPECT_EQ(drawn->getPixel32(0, 0) >> 24, 255u);
    EXPECT_NEAR(static_cast<int>(drawn->getPixel32(1, 0) >> 24), 110, 1);
    EXPECT_EQ(drawn->getPixel32(2, 0) >> 24, 0u);
}

// A colour passed to changeColor, with the drawn pixel and the stored colour expected after it.
struct ChangeColorCase {
    const char* name;
    int color;
    std::uint32_t pixel;
    // -1 means that the layer has no colour.
    int colorAfter;
};

class ChangeColorTest : public CharacterAssetTest, public ::testing::WithParamInterface<ChangeColorCase> {};

TEST_P(ChangeColorTest, AFlatTintKeepsTheAlphaAndOutOfRangeUncolours)
{
    // Starting from a coloured layer tells a call that does nothing, which leaves 0x112233, from
    // one that removes the colour, which leaves grey.
    const auto layer = loadedLayer({.isTintable = true, .color = 0x112233});
    ASSERT_EQ(pixelOf(*layer), 0xFF112233u) << "the catalogue colour is applied by the setup";
    layer->changeColor(GetParam().color);
    EXPECT_EQ(pixelOf(*layer), GetParam().pixel);
    EXPECT_EQ(layer->color(), GetParam().colorAfter);
}

// Since 0 is ignored it cannot ask for black; 0x000001 is the darkest blue step above it and does
// tint. 0x1000000 is one past the largest 24-bit colour, and like -5 it is stored as -1, not as
// given.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeColorTest,
                         ::testing::Values(ChangeColorCase{"zeroChangesNothing", 0, 0xFF112233, 0x112233},
                                           ChangeColorCase{"tint", 0x336699, 0xFF336699, 0x336699},
                                           ChangeColorCase{"black", 0x000001, 0xFF000001, 1},
                                           ChangeColorCase{"removed", -1, GREY, -1},
                                           ChangeColorCase{"aboveRange", 0x1000000, GREY, -1},
                                           ChangeColorCase{"negative", -5, GREY, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterAssetTest, ATintKeepsThePicturesAlpha)
{
    const auto layer = loadedLayer({.isTintable = true}, 0x64808080);
    layer->changeColor(0x336699);
    // The source alpha 0x64 is 100, which the edge treatment raises to 110, or 0x6E. The wider
    // tolerance of 2 leaves room for rounding.
    expectNear(pixelOf(*layer), 0x6E336699, 2);
}

// The stored colour stays at the catalogue's value, yet the pixel stays grey: on such a layer
// neither the catalogue colour nor the new one is drawn.
TEST_F(CharacterAssetTest, ALayerThatIsNotTintableKeepsItsColour)
{
    const auto layer = loadedLayer({.isTintable = false, .color = 0x112233});
    layer->changeColor(0x445566);
    EXPECT_EQ(layer->color(), 0x112233);
    EXPECT_EQ(pixelOf(*layer), GREY);
}

TEST_F(CharacterAssetTest, AColourGivenBeforeThePictureIsAppliedWhenItArrives)
{
    const auto layer = makeLayer({.isTintable = true});
    // With no picture yet, the call can only store the colour; the setup that runs on arrival has
    // to apply it.
    layer->changeColor(0x336699);
    EXPECT_EQ(layer->color(), 0x336699);
    loadWith(layer, picture(2, 2, GREY));
    EXPECT_EQ(pixelOf(*layer), 0xFF336699u);
}

TEST_F(CharacterAssetTest, UncolouringWithoutAPictureKeepsTheColourForItsArrival)
{
    const auto layer = makeLayer({.isTintable = true, .color = 0x112233});
    // Without a picture this call leaves the stored colour alone, whereas on a loaded tintable
    // layer it would become -1. Clearing it here would lose the catalogue colour before it was
    // ever drawn.
    layer->unColorize();
    EXPECT_EQ(layer->color(), 0x112233);
    loadWith(layer, picture(2, 2, GREY));
    EXPECT_EQ(pixelOf(*layer), 0xFF112233u);
}

TEST_F(CharacterAssetTest, ColorizeGivesABodyLayerTheSkinToneAndUncolouringLeavesIt)
{
    // The item becomes a body item before the layer is made and loaded, so the setup already takes
    // the body route.
    m_item->config("bodies", "bodies", 1, 0, 0);
    const auto layer = loadedLayer({.isTintable = true, .color = 0x112233});
    // The expected pixel comes from running the grey through the same kind of colour matrix
    // directly, without a layer.
    const auto initial = ColorMatrixFilter(ColorAdjustment{0x112233, 1, 1.3}.matrix());
    expectNear(pixelOf(*layer), initial.apply(GREY));
    EXPECT_TRUE(layer->img()->colorTransform().isIdentity()) << "body layers are colorized, not tinted";

    const auto tone = ColorMatrixFilter(ColorAdjustment{0xd9a066, 1, 1.3}.matrix());

    layer->colorize(0xd9a066);
    EXPECT_EQ(layer->color(), 0xd9a066);
    expectNear(pixelOf(*layer), tone.apply(GREY));

    // On a body layer this clears the stored colour but leaves the filter in place, so color() and
    // the drawn tone disagree from here on. The body never falls back to the bare grey of its art.
    layer->unColorize();
    EXPECT_EQ(layer->color(), -1);
    expectNear(pixelOf(*layer), tone.apply(GREY));
}

// Hidden in two ways, by visible and by alpha 0, the layer still takes a new colour: changeColor
// stores 0x336699 even though nothing is drawn.
TEST_F(CharacterAssetTest, ALayerOfASkinItemNeverShows)
{
    m_item->config("skin", "skin", 1, 0, 1);
    const auto layer = loadedLayer({.isTintable = true, .color = 0xf2d3b1}, 0xFFFFFFFF);
    EXPECT_FALSE(layer->visible());
    EXPECT_EQ(layer->alpha(), 0);
    layer->changeColor(0x336699);
    // Uncolouring is tried by three routes, through the layer, the item and the group, and none of
    // them may clear the tone.
    layer->unColorize();
    m_item->unColorize();
    layer->groupUnColor();
    EXPECT_EQ(layer->color(), 0x336699) << "skin layers keep their tone";
    // Loading again repeats the setup, which must not bring the layer back into view.
    layer->load();
    EXPECT_FALSE(layer->visible());
}

TEST_F(CharacterAssetTest, TintGroupsRecolourOnlyTheirOwnLayers)
{
    // Two layers share group 0, one is in group 1 and one has no group. Each starts with its own
    // colour, so a change to the wrong layer shows. Group 0 is a real group, not a sign for none.
    const auto a = loadedLayer({.isTintable = true, .tintGroup = 0, .color = 0x111111});
    const auto b = loadedLayer({.isTintable = true, .tintGroup = 0, .color = 0x222222});
    const auto other = loadedLayer({.isTintable = true, .tintGroup = 1, .color = 0x333333});
    const auto none = loadedLayer({.isTintable = true, .color = 0x444444});

    a->groupColor(0x336699);
    EXPECT_EQ(a->color(), 0x336699);
    EXPECT_EQ(b->color(), 0x336699);
    EXPECT_EQ(pixelOf(*b), 0xFF336699u);
    EXPECT_EQ(other->color(), 0x333333);
    EXPECT_EQ(none->color(), 0x444444);

    a->groupColor(0);
    EXPECT_EQ(a->color(), 0x336699) << "0 is ignored";
    // Without a group the call does nothing at all: even the layer it is made on keeps its colour.
    none->groupColor(0x555555);
    EXPECT_EQ(none->color(), 0x444444) << "a layer without a group shares it with no one";

    // Called on b this time, to show that any member can clear the group, a included.
    b->groupUnColor();
    EXPECT_EQ(a->color(), -1);
    EXPECT_EQ(b->color(), -1);
    EXPECT_EQ(pixelOf(*a), GREY);
    EXPECT_EQ(other->color(), 0x333333);
}

// The first layer is in both lists: with the empty hands by its part name and with the holding
// ones by its flag. In both calls the empty-hands list decides for it, so it is hidden together
// with the torso and shown together with it.
TEST_F(CharacterAssetTest, AHandsLayerThatIsAlsoHoldingFollowsTheLastStep)
{
    const auto hands = makeLayer({.bpname = "HANDS", .isHolding = true});
    const auto torso = makeLayer({.bpname = "TORSO"});
    const auto holding = makeLayer({.bpname = "HOLDINGHANDS", .isHolding = true});
    // ElementsAre checks order as well as content, so the lists must keep the order in which the
    // layers were made.
    EXPECT_THAT(m_item->emptyHands(), ::testing::ElementsAre(hands, torso));
    EXPECT_THAT(m_item->holdingHands(), ::testing::ElementsAre(hands, holding));
    EXPECT_FALSE(holding->visible()) << "holding layers start hidden";

    m_item->showHoldingHands();
    EXPECT_FALSE(hands->visible());
    EXPECT_FALSE(torso->visible());
    EXPECT_TRUE(holding->visible());

    m_item->showEmptyHands();
    EXPECT_TRUE(hands->visible());
    EXPECT_TRUE(torso->visible());
    EXPECT_FALSE(holding->visible());
}

TEST_F(CharacterAssetTest, AMaskLayerIsTheItemsMaskAndNeverShows)
{
    // One layer with useHolding is enough to make the item answer true to useHoldingHands below.
    const auto plain = makeLayer({.useHolding = true});
    const auto mask = makeLayer({.isMask = true});
    EXPECT_EQ(m_item->maskAsset(), mask);
    EXPECT_FALSE(mask->visible());
    // The mask is also scaled to zero width, besides being invisible.
    EXPECT_EQ(mask->scaleX(), 0);
    EXPECT_TRUE(plain->visible());
    EXPECT_TRUE(m_item->useHoldingHands());
}

// A point on a 3 by 1 picture and whether the pointer should pass through the layer there.
struct HitCase {
    const char* name;
    double x;
    double y;
    bool transparent;
};

class HitTestTest : public CharacterAssetTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, OnlyAlphaAbove240Hits)
{
    auto image = picture(3, 1, 0);
    // Pixel 0 lies just above the limit, pixel 1 exactly on it, and pixel 2 stays empty.
    image->setPixel32(0, 0, 0xF1FF0000);  // 241
    image->setPixel32(1, 0, 0xF0FF0000);  // 240
    const auto layer = makeLayer();
    loadWith(layer, image);
    EXPECT_EQ(layer->isTransparent(GetParam().x, GetParam().y), GetParam().transparent);
}

// A fraction belongs to the pixel it falls in, so 1.5 reads pixel 1. The case -0.5 guards against
// truncation toward zero, which would turn it into pixel 0 and report a hit.
INSTANTIATE_TEST_SUITE_P(Cases, HitTestTest,
                         ::testing::Values(HitCase{"alpha241", 0.5, 0.5, false}, HitCase{"alpha240", 1.5, 0.2, true},
                                           HitCase{"alpha0", 2, 0, true}, HitCase{"outside", 5, 0, true},
                                           HitCase{"negative", -0.5, 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterAssetTest, ALayerWithoutPictureIsTransparentEverywhere)
{
    // The layer was never loaded, so the answer has to come without a bitmap to read.
    EXPECT_TRUE(makeLayer()->isTransparent(0, 0));
}

TEST_F(CharacterAssetTest, TheHighlightIsAYellowGlowThatTurnsOff)
{
    // The opaque block covers columns and rows 3 and 4. The clear border gives the glow room to
    // show, and (2, 3), the pixel read below, lies just left of the block.
    auto image = picture(8, 8, 0);
    image->fillRect({3, 3, 2, 2}, 0xFF808080);
    const auto layer = makeLayer();
    loadWith(layer, image);

    layer->highlight();
    ASSERT_EQ(layer->filters().size(), 1u);
    const auto* glow = dynamic_cast<const GlowFilter*>(layer->filters().front().get());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color(), 0xFFCC00u);
    EXPECT_EQ(glow->alpha(), 1);
    EXPECT_EQ(glow->blurX(), 3);
    EXPECT_EQ(glow->blurY(), 3);
    EXPECT_EQ(glow->strength(), 50);
    // The parent is what gets drawn, so the layer is rendered as a child and its filter shows in
    // the result.
    auto container = std::make_shared<Sprite>();
    container->addChild(layer);
    auto lit = std::make_shared<BitmapData>(8, 8, true, 0);
    lit->draw(*container);
    EXPECT_GT(lit->getPixel32(2, 3) >> 24, 0u) << "the glow shows beside the picture";
    EXPECT_EQ(lit->getPixel32(2, 3) & 0xFFFFFF, 0xFFCC00u);

    layer->unHighlight();
    // A fresh bitmap, because drawing onto the lit one would leave the earlier glow in it.
    auto unlit = std::make_shared<BitmapData>(8, 8, true, 0);
    unlit->draw(*container);
    EXPECT_EQ(unlit->getPixel32(2, 3), 0u);
}

// --- display copies ---------------------------------------------------------------------------------------

struct ResizeCase {
    const char* name;
    int sourceWidth, sourceHeight, width, height;
    // When true, one factor serves both axes and the result fits inside the box; when false, each
    // axis goes to its own target.
    bool keepAspect;
    // The size after each step, the last being that of the result.
    std::vector<std::pair<int, int>> sizes;
};

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTest, ReductionsGoInHalvingSteps)
{
    const ResizeCase& c = GetParam();
    std::vector<std::pair<int, int>> sizes;
    for (const auto& step : CharacterAsset::resizeSteps(c.sourceWidth, c.sourceHeight, c.width, c.height, c.keepAspect))
        sizes.emplace_back(step.width, step.height);
    EXPECT_EQ(sizes, c.sizes);
}

// The first step takes the uneven part of a reduction and the later ones halve. From 1000 to 300
// it goes to 600, twice the target, and then to 300. In factor02 the smaller factor, 200 / 1000,
// rules both axes, giving widths of 800, 400 and 200. A target of 0 ends at 1 by 1, since no side
// may drop below one pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeTest,
    ::testing::Values(ResizeCase{"to300", 1000, 1000, 300, 300, true, {{600, 600}, {300, 300}}},
                      ResizeCase{"to700", 1000, 1000, 700, 700, true, {{700, 700}}},
                      ResizeCase{"toHalf", 1000, 1000, 500, 500, true, {{500, 500}}},
                      ResizeCase{"oneAxisHalves", 1000, 1000, 700, 300, false, {{700, 600}, {700, 300}}},
                      ResizeCase{"enlarge", 1000, 1000, 2000, 2000, true, {{2000, 2000}}},
                      ResizeCase{"factor02", 1000, 500, 200, 1000, true, {{800, 400}, {400, 200}, {200, 100}}},
                      ResizeCase{"factor025", 1000, 1000, 250, 250, true, {{500, 500}, {250, 250}}},
                      ResizeCase{"oneAxis", 1000, 1000, 1000, 250, false, {{1000, 500}, {1000, 250}}},
                      ResizeCase{"zeroWidthEnds", 800, 1280, 0, 0, true,
                                 {{640, 1024}, {320, 512}, {160, 256}, {80, 128}, {40, 64}, {20, 32}, {10, 16},
                                  {5, 8}, {2, 4}, {1, 2}, {1, 1}}},
                      ResizeCase{"emptySource", 0, 10, 5, 5, true, {{1, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CharacterAssetResize, TheResultHoldsTheSourceScaledDownAndTheSourceIsKept)
{
    // Fitting 100 by 50 into 30 by 30 uses the smaller factor, 0.3, so the height becomes 15 and
    // not 30.
    BitmapData source(100, 50, true, 0xFFCC0000);
    const auto result = CharacterAsset::resizeImage(source, 30, 30);
    EXPECT_EQ(result->width(), 30);
    EXPECT_EQ(result->height(), 15);
    EXPECT_EQ(result->getPixel32(15, 7), 0xFFCC0000u);
    EXPECT_EQ(source.width(), 100);
    // An empty source still yields a bitmap one pixel wide.
    EXPECT_EQ(CharacterAsset::resizeImage(BitmapData(0, 0), 10, 10)->width(), 1);
}

// Soft colour and alpha waves, as the edges and shading of the layer art.
BitmapDataPtr wavyPicture(int width, int height)
{
    auto image = std::make_shared<BitmapData>(width, height, true, 0);
    const auto wave = [](double at, double period, double phase) {
        return std::sin(at * 2 * std::numbers::pi / period + phase);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto channel = [](double value) { return static_cast<std::uint32_t>(std::lround(value)); };
            // Alpha stays within 130 to 250 and the colours within 8 to 248, so each value fits
            // its byte without clamping. The differing periods and phases would make swapped
            // channels show up as large errors.
            const std::uint32_t a = channel(190 + 60 * wave(x + y, 70, 0));
            const std::uint32_t r = channel(128 + 120 * wave(x, 45, 1));
            const std::uint32_t g = channel(128 + 120 * wave(y, 55, 2));
            const std::uint32_t b = channel(128 + 100 * wave(x - y, 60, 3));
            image->setPixel32(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    }
    return image;
}

using Channels = std::array<double, 4>;

// Alpha, then red, green and blue multiplied by alpha: the values a picture is blended with.
Channels premultiplied(std::uint32_t argb)
{
    // For 0x80FF0000 the result is 128, 128, 0, 0. Comparing these values keeps a colour
    // difference in a nearly clear pixel from counting as much as one in a solid pixel.
    const double alpha = (argb >> 24) / 255.0;
    return {static_cast<double>(argb >> 24), alpha * ((argb >> 16) & 0xFF), alpha * ((argb >> 8) & 0xFF),
            alpha * (argb & 0xFF)};
}

// The exact area average: each result pixel weighs the source pixels by how much of them it covers.
Channels areaAverage(const BitmapData& source, double left, double top, double right, double bottom)
{
    Channels sums{};
    double area = 0;
    // Truncation starts at the row that the top edge cuts through, so the rectangle must lie
    // inside the source and not at negative coordinates.
    for (int y = static_cast<int>(top); y < bottom; ++y) {
        // The part of this row inside the rectangle: from 1.25 to 2.5, row 1 counts 0.75 and row 2
        // counts 0.5.
        const double cy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
        for (int x = static_cast<int>(left); x < right; ++x) {
            const double weight = (std::min<double>(x + 1, right) - std::max<double>(x, left)) * cy;
            const Channels pixel = premultiplied(source.getPixel32(x, y));
            for (std::size_t c = 0; c < sums.size(); ++c) sums[c] += weight * pixel[c];
            area += weight;
        }
    }
    // The rectangle must not be empty, or this would divide by zero.
    for (double& sum : sums) sum /= area;
    return sums;
}

// The parameter is the height to reduce to.
class ResizeQualityTest : public ::testing::TestWithParam<int> {};

// A reduction by any factor stays within a few levels of every channel of the exact area average.
TEST_P(ResizeQualityTest, AReductionIsCloseToTheAreaAverage)
{
    const auto source = wavyPicture(200, 320);
    const int height = GetParam();
    // A width limit of 1000 is never reached, so the height alone sets the factor: a height of 160
    // gives 0.5 and a result of 100 by 160.
    const auto result = CharacterAsset::resizeImage(*source, 1000, height);
    const double scale = static_cast<double>(height) / source->height();
    ASSERT_EQ(result->height(), height);
    // The width is cut and not rounded: at height 243 it is 151.875, which becomes 151.
    ASSERT_EQ(result->width(), static_cast<int>(source->width() * scale));
    // Keeping only the largest error gives one message per height, not one for each failing
    // channel.
    double worst = 0;
    // The outermost pixels are left out: there a resample reads the edge pixels over again.
    for (int y = 1; y + 1 < result->height(); ++y) {
        for (int x = 1; x + 1 < result->width(); ++x) {
            // Maps the result pixel back onto the source: at scale 0.5, pixel (3, 4) covers 6 to 8
            // across and 8 to 10 down.
            const Channels want = areaAverage(*source, x / scale, y / scale, (x + 1) / scale, (y + 1) / scale);
            const Channels got = premultiplied(result->getPixel32(x, y));
            for (std::size_t c = 0; c < got.size(); ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
        }
    }
    EXPECT_LE(worst, 6) << "at height " << height;
}

// Of the source height 320, 160 and 40 are reached by halving alone; 300, 243 and 96 need an
// uneven step as well.
INSTANTIATE_TEST_SUITE_P(Heights, ResizeQualityTest, ::testing::Values(300, 243, 160, 96, 40));

TEST_F(CharacterAssetTest, TheDisplayCopyShowsInPlaceOfThePictureWithTheColour)
{
    const auto layer = loadedLayer({.isTintable = true, .color = 0x336699});
    // One pixel against the picture's 2 by 2 makes the copy easy to tell from the original by its
    // width.
    layer->imgDimensions(1, 1);
    EXPECT_EQ(layer->displayImg()->bitmapData()->width(), 1);

    layer->setUseDisplayImg(true);
    EXPECT_TRUE(layer->useDisplayImg());
    // The copy takes the picture's place as child 0, and switching back restores the picture
    // there.
    EXPECT_EQ(layer->getChildAt(0), layer->displayImg());
    // The copy has to carry the layer's tint too, or the colour would vanish on switching.
    EXPECT_EQ(render(*layer, 1, 1)->getPixel32(0, 0), 0xFF336699u);

    layer->setUseDisplayImg(false);
    EXPECT_EQ(layer->getChildAt(0), layer->img());
}

}  // namespace
}  // namespace qm
