/*
 * Draws shapes, sprites and bitmaps into small clear bitmaps and reads single pixels back to pin
 * down coverage, colour and stacking order. Fully covered and untouched pixels are compared
 * exactly, while edges, gradients and smoothing get a tolerance or a range. Hit tests, bounds and
 * redraw marks are asked of the objects directly.
 */
#include "DisplayFixtures.h"

#include "platform/display/Bitmap.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::closeColour;
using testing::drawn;
using testing::filledRect;

TEST(Graphics, RectangleCoversWholePixelsExactly)
{
    const auto shape = filledRect(1, 1, 2, 3, 0x3366CC);
    const auto pixels = drawn(*shape, 5, 5);
    // The rectangle spans x 1..3 and y 1..4, so its last pixel is (2, 3), while (3, 1) and (1, 4)
    // lie just past its far edges.
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFF3366CCu);
    EXPECT_EQ(pixels->getPixel32(2, 3), 0xFF3366CCu);
    EXPECT_EQ(pixels->getPixel32(0, 1), 0u);
    EXPECT_EQ(pixels->getPixel32(3, 1), 0u);
    EXPECT_EQ(pixels->getPixel32(1, 4), 0u);
}

TEST(Graphics, FillAlphaIsKept)
{
    const auto pixels = drawn(*filledRect(0, 0, 2, 2, 0xFF0000, 0.5), 2, 2);
    // Half of 255 is 127.5, so a tolerance of 1 accepts rounding either way.
    EXPECT_TRUE(closeColour(pixels->getPixel32(0, 0), 0x80FF0000, 1)) << std::hex << pixels->getPixel32(0, 0);
}

TEST(Graphics, CircleIsAntiAliasedAtItsEdge)
{
    Shape shape;
    shape.graphics().beginFill(0x000000);
    shape.graphics().drawCircle(10, 10, 8);
    const auto pixels = drawn(shape, 20, 20);
    EXPECT_EQ(pixels->getPixel32(10, 10), 0xFF000000u);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    // The rim at radius 8 passes between this pixel's near corner, 7.07 from the centre, and its
    // far corner, 8.49 away, so it is partly covered.
    const std::uint32_t edge = pixels->getPixel32(10 + 5, 10 + 5);  // 7.07 px out: near the rim
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_LT(edge >> 24, 255u);
}

TEST(Graphics, RoundRectangleCutsItsCorners)
{
    Shape shape;
    shape.graphics().beginFill(0xFFFFFF);
    shape.graphics().drawRoundRect(0, 0, 20, 10, 8);
    const auto pixels = drawn(shape, 20, 10);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    EXPECT_EQ(pixels->getPixel32(10, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(0, 5), 0xFFFFFFFFu);
}

TEST(Graphics, LinearGradientRunsBetweenItsEnds)
{
    Shape shape;
    shape.graphics().beginGradientFill(GradientFill::linear({0, 0}, {100, 0}, {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}}));
    shape.graphics().drawRect(0, 0, 100, 2);
    const auto pixels = drawn(shape, 100, 2);
    EXPECT_TRUE(closeColour(pixels->getPixel32(0, 0), 0xFFFF0000, 4));
    EXPECT_TRUE(closeColour(pixels->getPixel32(99, 0), 0xFF0000FF, 4));
    // Colour is taken near the pixel's middle: 50.5 of 100 gives red about 126 and blue about 129,
    // both within 4 of 0x7F.
    EXPECT_TRUE(closeColour(pixels->getPixel32(50, 0), 0xFF7F007F, 4)) << std::hex << pixels->getPixel32(50, 0);
}

TEST(Graphics, RadialGradientFadesOutwardsWithAlpha)
{
    Shape shape;
    shape.graphics().beginGradientFill(GradientFill::radial({10, 10}, 10, {{0, 0x00FF00, 1}, {1, 0x00FF00, 0}}));
    shape.graphics().drawRect(0, 0, 20, 20);
    const auto pixels = drawn(shape, 20, 20);
    EXPECT_GT(pixels->getPixel32(10, 10) >> 24, 220u);
    // The middle of this pixel is about 5.5 from the centre of a radius of 10, so alpha is near
    // 0.45 * 255 = 114. The corner pixel lies beyond the radius and keeps the last stop's alpha of
    // 0.
    EXPECT_LT(pixels->getPixel32(10, 15) >> 24, 160u);
    EXPECT_EQ(pixels->getPixel32(0, 0) >> 24, 0u);
}

TEST(Graphics, PolygonAndLines)
{
    Shape shape;
    shape.graphics().beginFill(0xFF0000);
    shape.graphics().drawPolygon({{0, 0}, {10, 0}, {0, 10}});
    shape.graphics().endFill();
    shape.graphics().lineStyle(2, 0x0000FF);
    shape.graphics().moveTo(0, 15);
    shape.graphics().lineTo(20, 15);
    const auto pixels = drawn(shape, 20, 20);
    EXPECT_EQ(pixels->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(8, 8), 0u);
    EXPECT_EQ(pixels->getPixel32(10, 15), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(10, 17), 0u);
}

TEST(Graphics, HitTestFollowsCoverage)
{
    Shape shape;
    shape.graphics().beginFill(0);
    shape.graphics().drawCircle(10, 10, 10);
    shape.graphics().endFill();
    shape.graphics().lineStyle(2, 0);
    shape.graphics().moveTo(30, 0);
    shape.graphics().lineTo(30, 20);
    const struct {
        Point at;
        bool hit;
    } cases[] = {{{10, 10}, true}, {{1, 1}, false}, {{19, 10}, true}, {{30.5, 10}, true}, {{25, 10}, false}};
    // The point (1, 1) is inside the circle's bounding box but 12.7 from its centre, so a test by
    // bounds alone would wrongly hit. At x 30.5 the point is within the line's half thickness of
    // 1.
    for (const auto& c : cases) EXPECT_EQ(shape.hitTestContent(c.at), c.hit) << c.at.x << "," << c.at.y;
}

TEST(Graphics, BoundsIncludeOutlinesAndClearEmpties)
{
    Shape shape;
    shape.graphics().lineStyle(4, 0);
    shape.graphics().drawRect(10, 10, 20, 10);
    // Half the outline's thickness, 2, is added on each side: 10 - 2 = 8, 20 + 4 = 24 and 10 + 4 =
    // 14.
    EXPECT_EQ(shape.getBounds(&shape), (Rectangle{8, 8, 24, 14}));
    shape.graphics().clear();
    EXPECT_TRUE(shape.graphics().isEmpty());
    EXPECT_TRUE(shape.getBounds(&shape).isEmpty());
}

TEST(Graphics, SpriteDrawsItsGraphicsUnderItsChildren)
{
    Sprite sprite;
    sprite.graphics().beginFill(0xFF0000);
    sprite.graphics().drawRect(0, 0, 4, 4);
    sprite.addChild(filledRect(2, 0, 2, 4, 0x00FF00));
    const auto pixels = drawn(sprite, 4, 4);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(3, 0), 0xFF00FF00u);
    EXPECT_TRUE(sprite.hitTestContent({1, 1}));
    EXPECT_FALSE(Sprite().hitTestContent({0, 0}));
}

TEST(Bitmap, HitsByItsRectangleAndShowsSharedPixels)
{
    auto data = std::make_shared<BitmapData>(3, 2, true, 0);
    Bitmap first(data);
    Bitmap second(data);
    // The pixels are all clear, yet the point hits, as only the rectangle counts. Its right edge
    // is exclusive, so x 3 misses.
    EXPECT_TRUE(first.hitTestContent({2.5, 1.5}));
    EXPECT_FALSE(first.hitTestContent({3, 0}));
    first.markRendered();
    second.markRendered();
    data->setPixel32(1, 1, 0xFF00FF00);
    EXPECT_TRUE(first.isRenderDirty());
    EXPECT_TRUE(second.isRenderDirty());
    EXPECT_EQ(drawn(second, 3, 2)->getPixel32(1, 1), 0xFF00FF00u);
}

TEST(Bitmap, ScalesWithOrWithoutSmoothing)
{
    auto data = std::make_shared<BitmapData>(2, 1, true, 0);
    data->setPixel32(0, 0, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    Sprite holder;
    auto bitmap = std::make_shared<Bitmap>(data);
    // The scale is set on a child of the drawn sprite, since drawing an object does not apply that
    // object's own transform.
    holder.addChild(bitmap);
    bitmap->setScale(4);
    EXPECT_EQ(drawn(holder, 8, 4)->getPixel32(3, 1), 0xFF000000u);
    bitmap->setSmoothing(true);
    // Each source pixel becomes 4 wide, so x 3 is the last black one when unsmoothed. Blended
    // linearly, its middle falls at 3.5 / 4 = 0.875 in the source, 0.375 of the way from the black
    // centre to the white one, or about 96.
    const std::uint32_t blended = drawn(holder, 8, 4)->getPixel32(3, 1);
    EXPECT_GT(blended & 0xFF, 0x20u);
    EXPECT_LT(blended & 0xFF, 0xE0u);
}

}  // namespace
}  // namespace qm
