/*
 * Drives node dragging through a stage harness that supplies pointer presses, moves and releases.
 * A press followed by startDrag fixes where the node is held, and later pointer positions are
 * converted from the stage to the parent's space to place it. The parameterised cases check that
 * arithmetic, while the tests built on DragScene check how a drag ends or is replaced.
 */
#include "InputScene.h"
#include "support/StageHarness.h"
#include "support/StageHarnessEventLog.h"
#include "platform/input/MouseEvent.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

// pressAt and moveTo are stage points, while atStart and atEnd are node positions in the parent's
// space.
struct DragCase {
    std::string label;
    bool lockCenter;
    std::optional<Rectangle> bounds;
    Point pressAt;
    Point atStart;
    Point moveTo;
    Point atEnd;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c)
{
    return out << c.label;
}

// The dragged box starts at (10, 10) inside a "holder" at (100, 100) scaled by 2, so its parent space is
// stage = 100 + 2 * parent.
const DragCase DRAG_CASES[] = {
    {"KeepsTheGrabOffset", false, std::nullopt, {130, 130}, {10, 10}, {170, 150}, {30, 20}},
    {"LockCenterJumpsToThePointer", true, std::nullopt, {130, 130}, {15, 15}, {170, 150}, {35, 25}},
    {"HeldWithinBounds", false, Rectangle{0, 0, 50, 0}, {130, 130}, {10, 10}, {500, 500}, {50, 0}},
    {"HeldWithinBoundsBelowTheirCorner", false, Rectangle{0, 0, 50, 0}, {130, 130}, {10, 10}, {0, 0}, {0, 0}},
    {"NegativeSizeBoundsSpanBackwards", false, Rectangle{50, 20, -50, -20}, {130, 130}, {10, 10}, {500, 500},
     {50, 20}},
    {"LockCenterClampedAtOnce", true, Rectangle{0, 0, 5, 5}, {130, 130}, {5, 5}, {130, 130}, {5, 5}},
    {"PointerOffTheStageStillDrags", false, std::nullopt, {130, 130}, {10, 10}, {-30, 130}, {-70, 10}},
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, MovesTheNodeInItsParentsSpace)
{
    StageHarness harness(400, 400);
    SpritePtr holder = addGroup(harness.stage(), "holder", 100, 100);
    holder->setScale(2);
    SpritePtr box = addBox(*holder, "box", {10, 10, 20, 20});
    const DragCase& c = GetParam();
    // Stage (130, 130) is (15, 15) in the holder, 5 into the box on both axes. Moving to (170,
    // 150) gives (35, 25), and less that offset the box lands at (30, 20).
    harness.press(c.pressAt.x, c.pressAt.y);
    harness.input().startDrag(*box, c.lockCenter, c.bounds);
    // Compared before any move, because a locked centre and the bounds take effect as soon as the
    // drag starts.
    EXPECT_EQ((Point{box->x(), box->y()}), c.atStart);
    harness.move(c.moveTo.x, c.moveTo.y);
    EXPECT_EQ((Point{box->x(), box->y()}), c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest, ::testing::ValuesIn(DRAG_CASES),
                         [](const auto& param) { return param.param.label; });

// A drag already under way: the box is grabbed 5 in from its corner on both axes, and the move to
// (25, 25) leaves it at (20, 20).
class DragScene {
public:
    DragScene()
    {
        box = addBox(harness.stage(), "box", {10, 10, 20, 20});
        harness.press(15, 15);
        harness.input().startDrag(*box);
        harness.move(25, 25);
    }

    Point position() const { return {box->x(), box->y()}; }

    StageHarness harness{400, 400};
    SpritePtr box;
};

TEST(Drag, StopDragLeavesTheNodeWhereItIs)
{
    DragScene scene;
    scene.harness.input().stopDrag();
    scene.harness.move(200, 200);
    EXPECT_EQ(scene.position(), (Point{20, 20}));
    EXPECT_EQ(scene.harness.input().draggedNode(), nullptr);
}

TEST(Drag, ReleaseOutsideEndsTheDragAndTellsThePressedNode)
{
    DragScene scene;
    StageHarnessEventLog log;
    log.watchWithTarget(*scene.box, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    log.watchWithTarget(scene.harness.stage(), {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    scene.harness.releaseOutside(35, 500);
    // The release still moves the box before the drag ends: (35, 500) less the grab offset of 5 is
    // (30, 495).
    EXPECT_EQ(scene.position(), (Point{30, 495}));
    EXPECT_EQ(scene.harness.input().draggedNode(), nullptr);
    EXPECT_FALSE(scene.harness.input().isPointerDown());
    // The release has the pressed box as its target and bubbles on to the stage, and no click
    // follows.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"mouseUp@box<box", "mouseUp@stage<box"}));
    scene.harness.move(100, 100);
    EXPECT_EQ(scene.position(), (Point{30, 495}));
}

TEST(Drag, ReleaseOverTheStageKeepsDraggingUntilTheOwnerStops)
{
    DragScene scene;
    ListenerOwner owner;
    scene.harness.stage().addEventListener(MouseEvent::MOUSE_UP, owner, "stop",
                                           [&](Event&) { scene.harness.input().stopDrag(); });
    scene.harness.release(45, 45);
    // The box follows the release before the listener stops the drag, so 45 less 5 gives 40.
    EXPECT_EQ(scene.position(), (Point{40, 40}));
    scene.harness.move(100, 100);
    EXPECT_EQ(scene.position(), (Point{40, 40}));
}

TEST(Drag, NodeThatDiesEndsTheDrag)
{
    DragScene scene;
    // The stage and the scene both hold the box, so both must let go before it can die. The drag
    // itself must not keep it alive.
    scene.harness.stage().removeChild(scene.box.get());
    scene.box.reset();
    scene.harness.move(100, 100);
    EXPECT_EQ(scene.harness.input().draggedNode(), nullptr);
}

TEST(Drag, NewDragReplacesTheRunningOne)
{
    DragScene scene;
    SpritePtr other = addBox(scene.harness.stage(), "other", {200, 200, 10, 10});
    // With the centre locked, the node's origin lands on the pointer, not the middle of its
    // drawing.
    scene.harness.input().startDrag(*other, true);
    scene.harness.move(300, 300);
    EXPECT_EQ(scene.position(), (Point{20, 20}));
    EXPECT_EQ((Point{other->x(), other->y()}), (Point{300, 300}));
}

}  // namespace
}  // namespace qm
