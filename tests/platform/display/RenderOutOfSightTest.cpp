/*
 * Checks that the renderer makes a new frame when the visible picture changes and reports none
 * when a change stays out of sight. The fixture builds and draws a small scene once, so a later
 * render answers for what the test did since. The parameterized tests run the same steps for
 * several ways of hiding, passed in as callbacks, and the plain tests cover a change beside a
 * hidden branch and a mask inside a hidden holder. Pixel checks back up the true results, which
 * alone would not tell what was drawn.
 */
#include "DisplayFixtures.h"

#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace qm {
namespace {

using testing::filledRect;

constexpr std::uint32_t RED = 0xFFFF0000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

// A red square inside `branch`, inside `holder`, on a white stage; the first frame is drawn.
class OutOfSight : public ::testing::Test {
public:
    OutOfSight()
    {
        branch->addChild(square);
        holder->addChild(branch);
        stage.addChild(holder);
        // This render uses up the change of building the scene. Without it, the first render in a
        // test would return true whatever the test had done.
        EXPECT_TRUE(renderer.render(stage, frame));
    }

    Stage stage{16, 16};
    // The fixture keeps its own pointers, so the holder and all below it outlive their removal
    // from the stage and can be added again.
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> branch = std::make_shared<Sprite>();
    ShapePtr square = filledRect(0, 0, 4, 4, 0xFF0000);
    BitmapData frame{1, 1};
    Renderer renderer;
};

// How a branch is put out of sight, and brought back.
struct Hiding {
    const char* name;
    std::function<void(OutOfSight&, bool hidden)> apply;
};

// GoogleTest finds this function by its name and argument type, and uses it to print the parameter
// in its messages.
void PrintTo(const Hiding& hiding, std::ostream* out)
{
    *out << hiding.name;
}

class OutOfSightBranch : public OutOfSight, public ::testing::WithParamInterface<Hiding> {
protected:
    void hide() { GetParam().apply(*this, true); }
    void bringBack() { GetParam().apply(*this, false); }
};

TEST_P(OutOfSightBranch, ChangesInsideMakeNoFrameAndShowOnceItIsBack)
{
    hide();
    EXPECT_TRUE(renderer.render(stage, frame)) << "putting it out of sight is a change of the picture";
    EXPECT_EQ(frame.getPixel32(1, 1), WHITE);
    for (int step = 1; step <= 5; ++step) {
        // Step 5 leaves the square at x 10, covering columns 10 to 13, so pixel (11, 1) is blue
        // once the branch is back and (1, 1) is white.
        square->setX(2 * step);
        square->graphics().clear();
        square->graphics().beginFill(0x0000FF, 1);
        square->graphics().drawRect(0, 0, 4, 4);
        square->graphics().endFill();
        EXPECT_FALSE(renderer.render(stage, frame)) << "step " << step;
    }
    bringBack();
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(11, 1), 0xFF0000FFu) << "the last change shows";
    EXPECT_EQ(frame.getPixel32(1, 1), WHITE);
    EXPECT_FALSE(renderer.render(stage, frame));
}

TEST_P(OutOfSightBranch, MovingTheHiddenBranchMakesNoFrameAndItComesBackWhereItWent)
{
    hide();
    renderer.render(stage, frame);
    // At half scale the 4 x 4 square covers pixels 8 to 9 both ways, so (9, 9) is red. Had the
    // scale been lost it would reach 11, and (11, 11) would be red too.
    branch->setPosition(8, 8);
    branch->setScale(0.5);
    EXPECT_FALSE(renderer.render(stage, frame));
    bringBack();
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(9, 9), RED);
    EXPECT_EQ(frame.getPixel32(11, 11), WHITE);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutOfSightBranch,
    ::testing::Values(Hiding{"Invisible", [](OutOfSight& scene, bool hidden) { scene.branch->setVisible(!hidden); }},
                      Hiding{"FullyTransparent", [](OutOfSight& scene, bool hidden) { scene.branch->setAlpha(hidden ? 0 : 1); }},
                      Hiding{"InsideAnInvisibleParent",
                             [](OutOfSight& scene, bool hidden) { scene.holder->setVisible(!hidden); }},
                      Hiding{"OffTheStage", [](OutOfSight& scene, bool hidden) {
                                 if (hidden) {
                                     scene.stage.removeChild(scene.holder.get());
                                 } else {
                                     scene.stage.addChild(scene.holder);
                                 }
                             }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(OutOfSight, AChangeBesideAHiddenBranchStillMakesAFrame)
{
    branch->setVisible(false);
    renderer.render(stage, frame);
    auto beside = filledRect(0, 0, 2, 2, 0x00FF00);
    holder->addChild(beside);
    EXPECT_TRUE(renderer.render(stage, frame));
    beside->setX(6);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(6, 0), 0xFF00FF00u);
}

TEST_F(OutOfSight, AHiddenMaskStillMasksAndItsMovesAreSeen)
{
    // The mask sits in a hidden holder of its own: masks work while hidden.
    auto maskHolder = std::make_shared<Sprite>();
    maskHolder->setVisible(false);
    auto mask = filledRect(0, 0, 2, 2, 0);
    maskHolder->addChild(mask);
    stage.addChild(maskHolder);
    branch->setMask(mask);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(1, 1), RED);
    EXPECT_EQ(frame.getPixel32(3, 3), WHITE);
    // The 2 x 2 mask now covers columns 2 to 3 of rows 0 to 1, which cuts (1, 1) away and uncovers
    // (3, 1).
    mask->setX(2);
    EXPECT_TRUE(renderer.render(stage, frame));
    EXPECT_EQ(frame.getPixel32(1, 1), WHITE);
    EXPECT_EQ(frame.getPixel32(3, 1), RED);
    // This shifts the mask to rows 2 to 3, so the red moves from (3, 1) to (3, 3).
    maskHolder->setY(2);
    EXPECT_TRUE(renderer.render(stage, frame)) << "the hidden holder moved the mask";
    EXPECT_EQ(frame.getPixel32(3, 1), WHITE);
    EXPECT_EQ(frame.getPixel32(3, 3), RED);
    EXPECT_FALSE(renderer.render(stage, frame));
}

}  // namespace
}  // namespace qm
