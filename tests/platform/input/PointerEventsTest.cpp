/*
 * Checks which nodes hear the mouse, roll, wheel and touch events that the harness or the
 * dispatcher sends, and in which order. Small scenes attach a log to their nodes, a case moves,
 * presses or releases the pointer, and the complete log is compared, so an event too many fails as
 * surely as a missing one. Click cases compare the target of the press with that of the release,
 * while roll cases compare the nodes under the pointer before and after a step. The last test
 * counts hit tests, to show that a still pointer costs nothing until something changes.
 */
#include "InputScene.h"
#include "support/StageHarness.h"
#include "support/StageHarnessEventLog.h"
#include "platform/input/MouseEvent.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using Log = std::vector<std::string>;
using Nodes = std::initializer_list<DisplayObject*>;

const auto& DOWN = MouseEvent::MOUSE_DOWN;
const auto& UP = MouseEvent::MOUSE_UP;
const auto& CLICK = MouseEvent::CLICK;

// Two buttons "a" at (0, 0, 100, 100) and "b" at (200, 0, 100, 100); a group "pair" at (0, 200) holding the
// boxes "left" (0..50) and "right" (50..100), each 100 high.
class PointerScene {
public:
    PointerScene()
    {
        a = addBox(harness.stage(), "a", {0, 0, 100, 100});
        b = addBox(harness.stage(), "b", {200, 0, 100, 100});
        pair = addGroup(harness.stage(), "pair", 0, 200);
        addBox(*pair, "left", {0, 0, 50, 100});
        addBox(*pair, "right", {50, 0, 50, 100});
        // The boxes "left" and "right" have no log of their own. They show up only as targets,
        // after the "<" of an entry heard by the pair or the stage.
        for (DisplayObject* node : Nodes{&harness.stage(), a.get(), b.get(), pair.get()}) {
            log.watchWithTarget(*node, {DOWN, UP, CLICK});
        }
    }

    StageHarness harness{400, 400};
    StageHarnessEventLog log;
    SpritePtr a;
    SpritePtr b;
    SpritePtr pair;
};

// Here act is the whole pointer sequence, and expected lists every watched event it causes from
// the first press on.
struct ClickCase {
    std::string label;
    std::function<void(PointerScene&)> act;
    Log expected;
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c)
{
    return out << c.label;
}

// Entries read type@listening node<target, so one press on "a" gives two of them: "mouseDown@a<a"
// and then "mouseDown@stage<a" as it bubbles.
const ClickCase CLICK_CASES[] = {
    {"PressAndReleaseOnOneNodeClicks",
     [](PointerScene& s) { s.harness.click(50, 50); },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@a<a", "mouseUp@stage<a", "click@a<a", "click@stage<a"}},
    {"ReleaseOverAnotherNodeGivesItMouseUpButNoClick",
     [](PointerScene& s) {
         s.harness.press(50, 50);
         s.harness.release(250, 50);
     },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@b<b", "mouseUp@stage<b"}},
    {"PressAndReleaseOnBareStageClicksTheStage",
     [](PointerScene& s) { s.harness.click(350, 350); },
     {"mouseDown@stage<stage", "mouseUp@stage<stage", "click@stage<stage"}},
    {"ReleaseWithoutPressIsNoClick",
     [](PointerScene& s) { s.harness.release(50, 50); },
     {"mouseUp@a<a", "mouseUp@stage<a"}},
    {"SiblingsInOneGroupAreNotTheSameObject",
     [](PointerScene& s) {
         // The pair starts at y 200, so (25, 250) is in "left" and (75, 250) in "right". Both
         // events pass through the pair, but a click needs the same target for press and release,
         // and a shared parent is not enough.
         s.harness.press(25, 250);
         s.harness.release(75, 250);
     },
     {"mouseDown@pair<left", "mouseDown@stage<left", "mouseUp@pair<right", "mouseUp@stage<right"}},
    {"GroupWithoutMouseChildrenClicksAsOne",
     [](PointerScene& s) {
         // With its children closed to the mouse, the pair itself is the target of both points, so
         // the same two positions as in the row above now make a click.
         s.pair->setMouseChildren(false);
         s.harness.press(25, 250);
         s.harness.release(75, 250);
     },
     {"mouseDown@pair<pair", "mouseDown@stage<pair", "mouseUp@pair<pair", "mouseUp@stage<pair", "click@pair<pair",
      "click@stage<pair"}},
    {"ReleaseOutsideGoesToThePressedChainWithoutClick",
     [](PointerScene& s) {
         s.harness.press(50, 50);
         // The point lies off the 400 by 400 stage, so no node is under it. The mouseUp goes to
         // the node that was pressed, which can then end its pressed state.
         s.harness.releaseOutside(-40, 700);
     },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@a<a", "mouseUp@stage<a"}},
    {"ReleaseAtAPointOffTheStageIsReleaseOutside",
     [](PointerScene& s) {
         s.harness.press(50, 50);
         // 900 is below the bottom edge at 400, so a plain release has to give the same log as
         // releaseOutside in the row above.
         s.harness.release(50, 900);
     },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@a<a", "mouseUp@stage<a"}},
    {"ReleaseOutsideAfterThePressedNodeLeftGoesToTheStage",
     [](PointerScene& s) {
         s.harness.press(50, 50);
         // With "a" off the stage the pressed chain no longer leads anywhere, and the stage
         // becomes both target and listener of the mouseUp.
         s.harness.stage().removeChild(s.a.get());
         s.harness.releaseOutside();
     },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@stage<stage"}},
    {"NodeRemovedByItsMouseUpListenerGetsNoClick",
     [](PointerScene& s) {
         // The remover has to live until the click is over, as it owns the listener. The log was
         // attached to "a" earlier and still records the mouseUp; after the removal neither a
         // bubbled mouseUp nor a click follows, on the stage included.
         ListenerOwner remover;
         s.a->addEventListener(UP, remover, "remove", [&s](Event&) { s.harness.stage().removeChild(s.a.get()); });
         s.harness.click(50, 50);
     },
     {"mouseDown@a<a", "mouseDown@stage<a", "mouseUp@a<a"}},
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, SendsExactlyTheseEvents)
{
    PointerScene scene;
    GetParam().act(scene);
    EXPECT_EQ(scene.log.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickTest, ::testing::ValuesIn(CLICK_CASES),
                         [](const auto& param) { return param.param.label; });

// The groups draw nothing themselves, so the leaf is the target and the others hear the move only
// by bubbling.
TEST(PointerBubbling, TravelsFromTargetThroughAncestorsToStageUntilStopped)
{
    StageHarness harness(200, 200);
    SpritePtr outer = addGroup(harness.stage(), "outer");
    SpritePtr inner = addGroup(*outer, "inner");
    SpritePtr leaf = addBox(*inner, "leaf", {0, 0, 50, 50});
    StageHarnessEventLog log;
    for (DisplayObject* node : Nodes{&harness.stage(), outer.get(), inner.get(), leaf.get()}) {
        log.watchWithTarget(*node, {MouseEvent::MOUSE_MOVE});
    }
    harness.move(10, 10);
    EXPECT_EQ(log.entries(), (Log{"mouseMove@leaf<leaf", "mouseMove@inner<leaf", "mouseMove@outer<leaf",
                                  "mouseMove@stage<leaf"}));

    log.clear();
    ListenerOwner stopper;
    // Added after the log's listener on the same node, so "inner" is still recorded in the second
    // move while "outer" and the stage are not.
    inner->addEventListener(MouseEvent::MOUSE_MOVE, stopper, "stop", [](Event& e) { e.stopPropagation(); });
    harness.move(20, 20);
    EXPECT_EQ(log.entries(), (Log{"mouseMove@leaf<leaf", "mouseMove@inner<leaf"}));
}

// The box stands at (100, 50) at twice its size, so a local point is the stage point less that
// origin, halved: (120, 70) becomes (10, 10) and (140, 90) becomes (20, 20). The button counts as
// down during the press and the move, and already as up in the mouseUp.
TEST(PointerEvent, CarriesStagePointLocalPointAndButtonState)
{
    StageHarness harness(400, 400);
    SpritePtr box = addBox(harness.stage(), "box", {100, 50, 50, 50});
    box->setScale(2);
    std::vector<std::string> seen;
    ListenerOwner owner;
    const auto record = [&](Event& e) {
        const auto& m = dynamic_cast<MouseEvent&>(e);
        seen.push_back(m.type() + " " + std::to_string(static_cast<int>(m.stageX())) + ","
                       + std::to_string(static_cast<int>(m.stageY())) + " local "
                       + std::to_string(static_cast<int>(m.localX())) + ","
                       + std::to_string(static_cast<int>(m.localY())) + (m.buttonDown() ? " down" : " up"));
    };
    for (const auto& type : {DOWN, MouseEvent::MOUSE_MOVE, UP}) box->addEventListener(type, owner, "r", record);
    harness.press(120, 70);
    harness.move(140, 90);
    harness.release(140, 90);
    EXPECT_EQ(seen, (Log{"mouseDown 120,70 local 10,10 down", "mouseMove 140,90 local 20,20 down",
                         "mouseUp 140,90 local 20,20 up"}));
}

// "outer" (0, 0, 200, 200) holds "first" (10, 10, 50, 50) and "second" (100, 10, 50, 50); "other" lies at
// (300, 0, 50, 50). Roll events are logged on every node and on the stage, which must hear none of them.
class RollScene {
public:
    RollScene()
    {
        outer = addBox(harness.stage(), "outer", {0, 0, 200, 200});
        first = addBox(*outer, "first", {10, 10, 50, 50});
        addBox(*outer, "second", {100, 10, 50, 50});
        addBox(harness.stage(), "other", {300, 0, 50, 50});
        // Comes after the last addBox, since the walk attaches the log only to nodes that are in
        // the tree at this moment.
        watchAll(harness.stage());
    }

    // Goes through the tree depth first. A node that is not a container ends its branch, so the
    // recursion stops at the leaves.
    void watchAll(DisplayObject& node)
    {
        log.watch(node, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
            for (const DisplayObjectPtr& child : container->children()) watchAll(*child);
        }
    }

    StageHarness harness{400, 400};
    StageHarnessEventLog log;
    SpritePtr outer;
    SpritePtr first;
};

// The points in before are moved to one by one to set the starting position, and what they cause
// is cleared from the log before act runs.
struct RollCase {
    std::string label;
    std::vector<Point> before;
    std::function<void(RollScene&)> act;
    Log expected;
};

std::ostream& operator<<(std::ostream& out, const RollCase& c)
{
    return out << c.label;
}

// Nodes are left from the innermost outwards and entered from the outermost inwards. From (110,
// 20) in "second" to (310, 10) in "other" the log is rollOut@second, rollOut@outer,
// rollOver@other. A parent that holds both the old and the new node hears nothing, as between (20,
// 20) and (110, 20).
const RollCase ROLL_CASES[] = {
    {"EnterOuterAlone", {}, [](RollScene& s) { s.harness.move(5, 5); }, {"rollOver@outer"}},
    {"EnterChildFromOutsideOuterFirst", {}, [](RollScene& s) { s.harness.move(20, 20); },
     {"rollOver@outer", "rollOver@first"}},
    {"EnterChildFromItsParent", {{5, 5}}, [](RollScene& s) { s.harness.move(20, 20); }, {"rollOver@first"}},
    {"BetweenChildrenParentHearsNothing", {{20, 20}}, [](RollScene& s) { s.harness.move(110, 20); },
     {"rollOut@first", "rollOver@second"}},
    {"LeaveChildToParent", {{20, 20}}, [](RollScene& s) { s.harness.move(5, 5); }, {"rollOut@first"}},
    {"ChildToOtherTreeInnermostOutFirst", {{110, 20}}, [](RollScene& s) { s.harness.move(310, 10); },
     {"rollOut@second", "rollOut@outer", "rollOver@other"}},
    {"MovingWithinOneNodeSendsNothing", {{20, 20}}, [](RollScene& s) { s.harness.move(30, 30); }, {}},
    {"PressAlsoRolls", {}, [](RollScene& s) { s.harness.press(20, 20); }, {"rollOver@outer", "rollOver@first"}},
    {"LeavingTheWindowRollsEverythingOut", {{20, 20}}, [](RollScene& s) { s.harness.input().pointerLeave(); },
     {"rollOut@first", "rollOut@outer"}},
    {"MoveOffTheStageRollsOut", {{20, 20}}, [](RollScene& s) { s.harness.move(20, -5); },
     {"rollOut@first", "rollOut@outer"}},
    {"ReleaseOutsideRollsOut", {{20, 20}},
     [](RollScene& s) {
         s.harness.press(20, 20);
         s.harness.releaseOutside();
     },
     {"rollOut@first", "rollOut@outer"}},
    {"NodeMovingAwayUnderStillPointerRollsOutNextFrame", {{20, 20}},
     [](RollScene& s) {
         // The child leaves its place at 10..60 while the pointer stays at (20, 20). No move is
         // sent, so the new frame has to find the change; "outer" is still under the pointer and
         // keeps quiet.
         s.first->setX(250);
         s.harness.advanceFrames(1);
     },
     {"rollOut@first"}},
    {"NodeAppearingUnderStillPointerRollsOverNextFrame", {{5, 5}},
     [](RollScene& s) {
         // The pointer waits at (5, 5), just outside the child's corner at (10, 10). At its new
         // place the child covers 0..50 both ways and so slides under it.
         s.first->setPosition(0, 0);
         s.harness.advanceFrames(1);
     },
     {"rollOver@first"}},
    {"RemovedNodeStillGetsItsRollOut", {{20, 20}},
     [](RollScene& s) {
         // The pointer stays over "outer", so only the removed child rolls out. It must still be
         // told, although it has left the tree, or it would keep its hovered look.
         s.outer->removeChild(s.first.get());
         s.harness.move(21, 21);
     },
     {"rollOut@first"}},
};

class RollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollTest, SendsExactlyTheseRolls)
{
    RollScene scene;
    for (const Point& p : GetParam().before) scene.harness.move(p.x, p.y);
    scene.log.clear();
    GetParam().act(scene);
    EXPECT_EQ(scene.log.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RollTest, ::testing::ValuesIn(ROLL_CASES),
                         [](const auto& param) { return param.param.label; });

// The handler is told only of changes. Five moves and a leave give four calls: the first move
// finds no hand, as before, and going from the button at (50, 50) to its label at (20, 20) keeps
// the hand.
TEST(HandCursor, ShowsOverAHandNodeOrItsChildrenAndTellsTheHost)
{
    StageHarness harness(400, 400);
    SpritePtr button = addBox(harness.stage(), "button", {0, 0, 100, 100});
    addBox(*button, "label", {10, 10, 30, 30});
    addBox(harness.stage(), "plain", {200, 0, 100, 100});
    button->setButtonMode(true);
    std::vector<bool> changes;
    harness.input().setCursorHandler([&](bool hand) { changes.push_back(hand); });

    const struct {
        Point at;
        bool hand;
    } steps[] = {{{250, 50}, false}, {{50, 50}, true}, {{20, 20}, true}, {{250, 50}, false}, {{20, 20}, true}};
    for (const auto& step : steps) {
        harness.move(step.at.x, step.at.y);
        EXPECT_EQ(harness.input().handCursor(), step.hand) << step.at.x << "," << step.at.y;
    }
    harness.input().pointerLeave();
    EXPECT_FALSE(harness.input().handCursor());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST(Touch, FirstFingerDrivesThePointerAndLiftingRollsOut)
{
    StageHarness harness(400, 400);
    SpritePtr a = addBox(harness.stage(), "a", {0, 0, 100, 100});
    SpritePtr b = addBox(harness.stage(), "b", {200, 0, 100, 100});
    StageHarnessEventLog log;
    for (DisplayObject* node : Nodes{a.get(), b.get()}) {
        log.watch(*node, {DOWN, UP, CLICK, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    }
    InputDispatcher& input = harness.input();
    // While finger 1 is down, finger 2 begins, moves and ends over "b" without a trace in the log.
    // Lifting finger 1 also rolls out of "a", since no pointer is left to hover.
    input.touchBegin(1, 50, 50);
    input.touchBegin(2, 250, 50);
    input.touchMove(2, 260, 50);
    input.touchEnd(2, 260, 50);
    input.touchMove(1, 60, 60);
    input.touchEnd(1, 60, 60);
    EXPECT_EQ(log.entries(), (Log{"rollOver@a", "mouseDown@a", "mouseUp@a", "click@a", "rollOut@a"}));
    EXPECT_FALSE(input.isPointerDown());

    log.clear();
    // The same finger id that was ignored above now drives the pointer, because no other finger is
    // down when it begins.
    input.touchBegin(2, 250, 50);
    input.touchEnd(2, 250, 50);
    EXPECT_EQ(log.entries(), (Log{"rollOver@b", "mouseDown@b", "mouseUp@b", "click@b", "rollOut@b"}));
}

TEST(Wheel, GoesToTheNodeUnderThePointerWithItsDelta)
{
    StageHarness harness(400, 400);
    SpritePtr a = addBox(harness.stage(), "a", {0, 0, 100, 100});
    int delta = 0;
    ListenerOwner owner;
    harness.stage().addEventListener(MouseEvent::MOUSE_WHEEL, owner, "w", [&](Event& e) {
        // The listener sits on the stage and hears both wheel events, so the target is compared to
        // count only those over "a". The 999 sent at (250, 50), beside the box, would otherwise
        // turn the sum into 879.
        if (e.target() == a.get()) delta += dynamic_cast<MouseEvent&>(e).wheelDelta();
    });
    harness.input().wheel(50, 50, -120);
    harness.input().wheel(250, 50, 999);
    EXPECT_EQ(delta, -120);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A box that counts how often the hit testing asks it.
class CountedBox : public DisplayObject {
public:
    // Gives the box a size of 50 by 50 without drawing anything, which is what the base class's
    // hit test is asked about.
    Rectangle contentBounds() const override { return {0, 0, 50, 50}; }
    bool hitTestContent(const Point& local) const override
    {
        ++asked;
        return DisplayObject::hitTestContent(local);
    }
    // Mutable because hitTestContent is const and still has to count.
    mutable int asked = 0;
};

TEST(StillPointer, IsTestedAgainOnlyOnceSomethingHasChangedAndThenSeesTheChange)
{
    StageHarness harness{200, 200};
    auto box = std::make_shared<CountedBox>();
    box->setName("box");
    harness.stage().addChild(box);
    auto other = addBox(harness.stage(), "other", {100, 100, 10, 10});
    harness.move(20, 20);
    // Lets any test that is still due after the move happen before the count is taken as the
    // baseline.
    harness.advanceFrames(2);
    const int asked = box->asked;
    harness.advanceFrames(30);
    EXPECT_EQ(box->asked, asked) << "nothing changed under the pointer";
    // The other box lies at (100, 100), far from the pointer at (20, 20). A change to it must
    // still bring on a new test, since whether it matters is known only after testing.
    other->setMouseEnabled(false);
    harness.advanceFrames(1);
    EXPECT_GT(box->asked, asked) << "what takes the pointer changed";
    StageHarnessEventLog log;
    log.watch(*box, {MouseEvent::ROLL_OUT});
    // The box now begins at x 100, so the pointer at 20 is off it. The roll out without any move
    // shows that the retest works with the new position and not with a remembered one.
    box->setX(100);
    harness.advanceFrames(1);
    EXPECT_EQ(log.entries(), (Log{"rollOut@box"}));
}

}  // namespace
}  // namespace qm
