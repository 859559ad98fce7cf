/*
 * Checks when a render paints a filtered subtree anew and when it reuses the layer kept from an
 * earlier one. The fixture renders the scene once, so each test starts with a finished frame and a
 * paint count of one, then changes something and renders again. The result of render tells whether
 * the frame was drawn, the count whether the subtree was repainted; a frame can be drawn from a
 * kept layer, so the two may differ. Counts add up within a test.
 */
#include "DisplayFixtures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using testing::filledRect;

// Counts how often its content is painted (it paints nothing).
class CountingNode : public DisplayObject {
public:
    Rectangle contentBounds() const override { return {0, 0, 4, 4}; }
    void renderContent(RenderContext&) const override { ++paints; }

    mutable int paints = 0;
};

// A stage with a counted node inside a glowing sprite (drawn offscreen, so cached) and an unrelated shape.
class RenderCache : public ::testing::Test {
protected:
    RenderCache()
    {
        // Strength 255 turns a blur of 2 into a solid red outline one pixel wide. With the sprite
        // at (4, 4), pixel (3, 4) therefore tells whether the glow is there.
        glowing->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 2, 2, 255, 1)});
        glowing->addChild(counted);
        glowing->addChild(filledRect(0, 0, 2, 2, 0x000000));
        glowing->setPosition(4, 4);
        stage.addChild(glowing);
        stage.addChild(other);
        EXPECT_TRUE(renderer.render(stage, frame));
        EXPECT_EQ(counted->paints, 1);
    }

    Stage stage{16, 16};
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
    std::shared_ptr<CountingNode> counted = std::make_shared<CountingNode>();
    ShapePtr other = filledRect(0, 0, 1, 1, 0x00FF00);
    BitmapData frame{1, 1};
    Renderer renderer;
};

TEST_F(RenderCache, FrameWithoutChangesDrawsNothing)
{
    EXPECT_FALSE(renderer.render(stage, frame));
    EXPECT_EQ(counted->paints, 1);
    // Forgetting the frame forces a new drawing, but the kept layer survives it, so the count
    // stays at one.
    renderer.forgetFrame();
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(counted->paints, 1);
}

TEST_F(RenderCache, UnchangedSubtreeIsNotRedrawnWhenSomethingElseChanges)
{
    other->setX(10);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(counted->paints, 1);
    EXPECT_EQ(frame.getPixel32(10, 0), 0xFF00FF00u);
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPixel32(3, 4), 0xFFFF0000u);
}

TEST_F(RenderCache, ChangeInsideTheSubtreeRedrawsIt)
{
    counted->setY(1);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(counted->paints, 2);
    glowing->setFilters({});
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 3);
    EXPECT_EQ(frame.getPixel32(3, 4), 0xFFFFFFFFu);
}

TEST_F(RenderCache, WholePixelMovesReuseTheLayerAndOthersRedraw)
{
    glowing->setPosition(6, 5);
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 1);
    EXPECT_EQ(frame.getPixel32(6, 5), 0xFF000000u);
    EXPECT_EQ(frame.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(frame.getPixel32(3, 4), 0xFFFFFFFFu);
    // Half a pixel changes how the edges fall on the pixel grid, so the layer cannot simply be
    // shifted as it was for the move by (2, 1).
    glowing->setX(6.5);
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 2);
    glowing->setScale(2);
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 3);
}

TEST_F(RenderCache, ChangeOfTheMaskRedrawsWhatItMasks)
{
    auto mask = filledRect(0, 0, 16, 16, 0);
    stage.addChild(mask);
    glowing->setMask(mask);
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 2);
    EXPECT_EQ(frame.getPixel32(4, 4), 0xFF000000u);
    // The mask now starts at x = 8, so the sprite's black pixel at (4, 4) falls outside it and the
    // white stage shows.
    mask->setX(8);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(counted->paints, 3);
    EXPECT_EQ(frame.getPixel32(4, 4), 0xFFFFFFFFu);
    other->setX(3);
    renderer.render(stage, frame);
    EXPECT_EQ(counted->paints, 3);
}

TEST_F(RenderCache, ChangeOfAMaskOffTheStageIsSeen)
{
    auto mask = filledRect(0, 0, 16, 16, 0);
    glowing->setMask(mask);
    renderer.render(stage, frame);
    mask->setX(8);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(4, 4), 0xFFFFFFFFu);
    // This drops the last owner of the mask, which was never a child of the stage. Its end counts
    // as a change: the sprite is drawn unmasked again.
    mask.reset();
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(4, 4), 0xFF000000u);
}

TEST_F(RenderCache, ChangedPixelsOfABitmapAreShown)
{
    auto data = std::make_shared<BitmapData>(2, 2, true, 0);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setPosition(6, 6);
    glowing->addChild(bitmap);
    renderer.render(stage, frame);
    EXPECT_EQ(frame.getPixel32(10, 10), 0xFFFFFFFFu);
    // The write goes to the shared pixel data, not through the Bitmap. Data pixel (0, 0) lands at
    // (10, 10): 4 from the sprite plus 6 from the bitmap.
    data->setPixel32(0, 0, 0xFF0000FF);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(10, 10), 0xFF0000FFu);
}

TEST_F(RenderCache, TargetChangedByOthersIsDrawnAgain)
{
    // The stage has not changed here, so the redraw must come from noticing that the target's
    // pixels did.
    frame.setPixel32(0, 0, 0xFF123456);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFF00FF00u);
    BitmapData second(1, 1);
    EXPECT_TRUE(renderer.render(stage, second));
}

}  // namespace
}  // namespace qm
