/*
 * Checks which node lies under the pointer in small scenes. Each case builds its scene on a fresh
 * 200 x 200 stage, looks up one stage point and compares the name of the node found. A point that
 * meets no other node gives the stage itself, not null. The last test presses at points across the
 * stage and checks that events reach the same node that the lookup names.
 */
#include "InputScene.h"
#include "support/StageHarness.h"
#include "platform/input/MouseEvent.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

// The label becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct HitCase {
    std::string label;
    std::function<void(Stage&)> build;
    Point at;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const HitCase& c)
{
    return out << c.label;
}

// Two overlapping boxes: "low" at (0, 0, 100, 100) and "high" above it at (50, 50, 100, 100).
SpritePtr overlapping(Stage& stage)
{
    // Later children lie above earlier ones, so the order of these two calls decides which box is
    // on top.
    addBox(stage, "low", {0, 0, 100, 100});
    return addBox(stage, "high", {50, 50, 100, 100});
}

// A 10 x 10 drawing of its own and a hit area child covering (50, 50, 20, 20).
SpritePtr withHitArea(Stage& stage, bool areaVisible, bool areaMouseEnabled)
{
    SpritePtr owner = addBox(stage, "owner", {0, 0, 10, 10});
    SpritePtr area = addBox(*owner, "area", {50, 50, 20, 20});
    // Alpha does not matter for hits, so the area works while drawing nothing.
    area->setAlpha(0);
    area->setVisible(areaVisible);
    area->setMouseEnabled(areaMouseEnabled);
    // The area now stands in for the owner's own drawing: (55, 55) hits the owner, while (5, 5)
    // misses it.
    owner->setHitArea(area);
    return owner;
}

// "under" (0, 0, 100, 100), above it "low" at the same place masked by "mask" (0, 0, 50, 100); returns the mask.
SpritePtr maskedHalf(Stage& stage)
{
    addBox(stage, "under", {0, 0, 100, 100});
    SpritePtr low = addBox(stage, "low", {0, 0, 100, 100});
    // The mask lies above both boxes but is no target itself: (25, 50) gives "low", and (75, 50),
    // outside the mask, gives "under".
    SpritePtr mask = addBox(stage, "mask", {0, 0, 50, 100});
    low->setMask(mask);
    return mask;
}

// In the transform rows a doubled 10 x 10 box spans 0..20, so (15, 15) hits and (25, 5) misses.
// Mirrored at x = 100 it spans 90..100, so x = 95 hits and 105 misses. In the last row (-10, 50)
// is inside the box, which spans -50..50, but off the stage, so the stage is the answer.
const HitCase HIT_CASES[] = {
    {"EmptyStage", [](Stage&) {}, {5, 5}, "stage"},
    {"TopMostOfOverlap", [](Stage& s) { overlapping(s); }, {75, 75}, "high"},
    {"LowerWhereOnlyItLies", [](Stage& s) { overlapping(s); }, {25, 25}, "low"},
    {"HiddenSkipped", [](Stage& s) { overlapping(s)->setVisible(false); }, {75, 75}, "low"},
    {"HiddenAncestorHidesChild",
     [](Stage& s) {
         // Something visible underneath shows that the point passes through the hidden group to
         // the next node.
         addBox(s, "low", {0, 0, 100, 100});
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "child", {0, 0, 100, 100});
         group->setVisible(false);
     },
     {50, 50}, "low"},
    {"AlphaZeroStillHit", [](Stage& s) { overlapping(s)->setAlpha(0); }, {75, 75}, "high"},
    {"MouseDisabledPassesThrough", [](Stage& s) { overlapping(s)->setMouseEnabled(false); }, {75, 75}, "low"},
    {"MouseDisabledContainerKeepsChildTargets",
     [](Stage& s) {
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "child", {0, 0, 100, 100});
         // The flag rules out only the group itself as a target, and its child still answers.
         group->setMouseEnabled(false);
     },
     {50, 50}, "child"},
    {"MouseDisabledLabelGivesParentDrawing",
     [](Stage& s) {
         SpritePtr button = addBox(s, "button", {0, 0, 100, 100});
         addBox(*button, "label", {10, 10, 50, 20})->setMouseEnabled(false);
     },
     {20, 20}, "button"},
    {"MouseChildrenOffTargetsContainer",
     [](Stage& s) {
         SpritePtr group = addGroup(s, "group");
         addBox(*addGroup(*group, "middle"), "leaf", {0, 0, 100, 100});
         // The leaf two levels down still supplies the shape that is hit, but the group is named
         // in its place.
         group->setMouseChildren(false);
     },
     {50, 50}, "group"},
    {"MouseChildrenOffCountsMouseDisabledChildren",
     [](Stage& s) {
         SpritePtr group = addGroup(s, "group");
         // The child's own flag stops mattering once mouseChildren is off, and its drawing still
         // counts for the group.
         addBox(*group, "leaf", {0, 0, 100, 100})->setMouseEnabled(false);
         group->setMouseChildren(false);
     },
     {50, 50}, "group"},
    {"MouseChildrenAndEnabledOffPassThrough",
     [](Stage& s) {
         addBox(s, "low", {0, 0, 100, 100});
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "leaf", {0, 0, 100, 100});
         // With both flags off neither the leaf nor the group can be a target, so the point falls
         // through to "low".
         group->setMouseChildren(false);
         group->setMouseEnabled(false);
     },
     {50, 50}, "low"},
    {"MaskSkipped",
     [](Stage& s) {
         SpritePtr low = addBox(s, "low", {0, 0, 100, 100});
         SpritePtr mask = addBox(s, "mask", {0, 0, 100, 100});
         low->setMask(mask);
     },
     {50, 50}, "low"},
    // The masked box "low" (0, 0, 100, 100) is drawn only within its mask (0, 0, 50, 100), over "under".
    {"MaskedOutPointMisses", [](Stage& s) { maskedHalf(s); }, {75, 50}, "under"},
    {"MaskedInPointHits", [](Stage& s) { maskedHalf(s); }, {25, 50}, "low"},
    {"HiddenMaskStillCuts", [](Stage& s) { maskedHalf(s)->setVisible(false); }, {75, 50}, "under"},
    {"MaskCutsTheChildrenOfTheMasked",
     [](Stage& s) {
         addBox(s, "under", {0, 0, 100, 100});
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "child", {0, 0, 100, 100});
         group->setMask(addBox(s, "mask", {0, 0, 50, 100}));
     },
     {75, 50}, "under"},
    {"MovedMaskMovesTheHittablePart",
     [](Stage& s) { maskedHalf(s)->setX(50); }, {75, 50}, "low"},
    {"HitAreaHits", [](Stage& s) { withHitArea(s, true, false); }, {55, 55}, "owner"},
    {"HitAreaReplacesOwnDrawing", [](Stage& s) { withHitArea(s, true, false); }, {5, 5}, "stage"},
    {"HitAreaNeverTargetItself", [](Stage& s) { withHitArea(s, true, true); }, {55, 55}, "owner"},
    {"HiddenHitAreaStillHits", [](Stage& s) { withHitArea(s, false, false); }, {55, 55}, "owner"},
    {"HitAreaOfHiddenOwnerMisses", [](Stage& s) { withHitArea(s, true, false)->setVisible(false); }, {55, 55},
     "stage"},
    {"ClipCutsChild",
     [](Stage& s) {
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "child", {0, 0, 100, 100});
         // The point (75, 75) is inside the child but outside this clip, so the child is not hit
         // there.
         group->setClipRect(Rectangle{0, 0, 50, 50});
     },
     {75, 75}, "stage"},
    {"InsideClipHits",
     [](Stage& s) {
         SpritePtr group = addGroup(s, "group");
         addBox(*group, "child", {0, 0, 100, 100});
         group->setClipRect(Rectangle{0, 0, 50, 50});
     },
     {25, 25}, "child"},
    // Turned 90 degrees clockwise about (100, 0), a 50 x 20 box covers x 80..100, y 0..50.
    {"RotatedCovers", [](Stage& s) { addBox(s, "turned", {100, 0, 50, 20})->setRotation(90); }, {90, 40},
     "turned"},
    {"RotatedMissesUnturnedPlace", [](Stage& s) { addBox(s, "turned", {100, 0, 50, 20})->setRotation(90); },
     {120, 10}, "stage"},
    {"ScaledCovers", [](Stage& s) { addBox(s, "big", {0, 0, 10, 10})->setScale(2); }, {15, 15}, "big"},
    {"ScaledEdge", [](Stage& s) { addBox(s, "big", {0, 0, 10, 10})->setScale(2); }, {25, 5}, "stage"},
    {"MirroredCoversLeft", [](Stage& s) { addBox(s, "mirror", {100, 0, 10, 10})->setScaleX(-1); }, {95, 5},
     "mirror"},
    {"MirroredMissesRight", [](Stage& s) { addBox(s, "mirror", {100, 0, 10, 10})->setScaleX(-1); }, {105, 5},
     "stage"},
    {"ZeroScaleNeverHit", [](Stage& s) { addBox(s, "flat", {0, 0, 10, 10})->setScaleX(0); }, {0, 5}, "stage"},
    {"ArtByCoverage",
     [](Stage& s) {
         auto round = std::make_shared<Sprite>();
         round->setName("round");
         round->graphics().beginFill(0xFF0000);
         // The point (8, 8) is within the circle's bounding square but about 59 from its centre,
         // beyond the radius of 50, so the drawn shape decides and not its bounds.
         round->graphics().drawCircle(50, 50, 50);
         s.addChild(round);
     },
     {8, 8}, "stage"},
    {"OutsideStageIsStage", [](Stage& s) { addBox(s, "wide", {-50, 0, 100, 100}); }, {-10, 50}, "stage"},
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, TargetsTheExpectedNode)
{
    StageHarness harness(200, 200);
    GetParam().build(harness.stage());
    const DisplayObject* hit = harness.input().hitTest(GetParam().at.x, GetParam().at.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(HIT_CASES),
                         [](const auto& param) { return param.param.label; });

TEST(HitTestPress, PressReachesTheNodeHitTestNames)
{
    StageHarness harness(200, 200);
    SpritePtr high = overlapping(harness.stage());
    // The turn is about the box's own corner at (50, 50) and slants its edges, so the grid meets
    // points where the bounding rectangle and the real shape disagree.
    high->setRotation(30);
    int presses = 0;
    ListenerOwner owner;
    high->addEventListener(MouseEvent::MOUSE_DOWN, owner, "count", [&](Event& e) {
        if (e.target() == high.get()) ++presses;
    });
    for (double y = 0; y < 200; y += 7) {
        for (double x = 0; x < 200; x += 7) {
            // Looked up before the press, so the expectation does not depend on what the press
            // does.
            const bool expectHit = harness.input().hitTest(x, y) == high.get();
            const int before = presses;
            harness.press(x, y);
            // Without the release the pointer would still be down when the next point is pressed.
            harness.release(x, y);
            EXPECT_EQ(presses - before, expectHit ? 1 : 0) << x << "," << y;
        }
    }
    // If neither the lookup nor a press ever found the box, every comparison above would pass as 0
    // == 0.
    EXPECT_GT(presses, 0);
}

}  // namespace
}  // namespace qm
