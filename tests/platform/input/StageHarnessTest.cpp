/*
 * Checks the test harness itself: its clock, default stage, pointer helpers and PNG output, along
 * with the registry that finds the dispatcher of a stage. Clock and Tweener are shared by the
 * whole process, so several tests end one harness in an inner scope and then look at what the next
 * one starts with.
 */
#include "InputScene.h"
#include "support/StageHarness.h"
#include "platform/display/BitmapData.h"
#include "platform/input/MouseEvent.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

TEST(StageHarness, EachHarnessStartsOnAFreshClockAndTheDefaultStage)
{
    {
        StageHarness first;
        first.advance(1234);
        EXPECT_EQ(Clock::instance().now(), 1234.0);
    }
    StageHarness second;
    EXPECT_EQ(Clock::instance().now(), 0.0);
    EXPECT_EQ(Clock::instance().frameCount(), 0u);
    EXPECT_EQ(second.stage().stageWidth(), 990);
    EXPECT_EQ(second.stage().stageHeight(), 600);
    EXPECT_EQ(InputDispatcher::forStage(second.stage()), &second.input());
}

TEST(StageHarness, ANewHarnessDropsTheTweensOfTheLastOne)
{
    // Lives outside the scope of the first harness, so that its position can still be read after
    // that harness is gone.
    auto box = std::make_shared<Sprite>();
    {
        StageHarness first;
        TweenProperties goal;
        goal.x = 100;
        Tweener::instance().to(*box, 1, goal);
        first.advanceFrames(30);
        EXPECT_GT(box->x(), 0);
    }
    const double stoppedAt = box->x();
    StageHarness second;
    // Were the old tween still running, this would carry the box on from where it stopped.
    second.advance(2000);
    EXPECT_EQ(box->x(), stoppedAt);
}

TEST(InputDispatcherRegistry, FindsTheLatestLiveDispatcherOfAStage)
{
    // No harness is made here to do it, so the clock is reset by hand.
    Clock::reset();
    Stage stage(100, 100);
    EXPECT_EQ(InputDispatcher::forStage(stage), nullptr);
    {
        InputDispatcher host(stage);
        {
            InputDispatcher second(stage);
            EXPECT_EQ(InputDispatcher::forStage(stage), &second);
        }
        // The inner dispatcher hid the outer one only while it lived. Its end brings the earlier
        // one back rather than leave the stage without any.
        EXPECT_EQ(InputDispatcher::forStage(stage), &host);
    }
    EXPECT_EQ(InputDispatcher::forStage(stage), nullptr);
}

TEST(StageHarness, SwipeStepsThePointerOncePerFrame)
{
    StageHarness harness(400, 400);
    std::vector<std::string> seen;
    ListenerOwner owner;
    for (const auto& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP}) {
        harness.stage().addEventListener(type, owner, "r", [&](Event& e) {
            const auto& m = dynamic_cast<MouseEvent&>(e);
            seen.push_back(m.type() + " " + std::to_string(static_cast<int>(m.stageY())) + " frame "
                           + std::to_string(Clock::instance().frameCount()));
        });
    }
    // The way from 300 to 240 in 3 steps is 20 up per frame: 280, 260, 240. The press comes before
    // the first frame, and the release shares frame 3 with the last move.
    harness.swipe({50, 300}, {50, 240}, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown 300 frame 0", "mouseMove 280 frame 1",
                                              "mouseMove 260 frame 2", "mouseMove 240 frame 3",
                                              "mouseUp 240 frame 3"}));
}

TEST(StageHarness, ClickOnANodeLandsOnItsCentre)
{
    StageHarness harness(400, 400);
    SpritePtr box = addBox(harness.stage(), "box", {300, 200, 20, 40});
    box->setRotation(90);
    int clicks = 0;
    ListenerOwner owner;
    box->addEventListener(MouseEvent::CLICK, owner, "c", [&](Event&) { ++clicks; });
    harness.click(*box);
    EXPECT_EQ(clicks, 1);
    // The centre is (10, 20) in the box, and a turn by 90 degrees about its origin makes that
    // (-20, 10), so the click lands on (300 - 20, 200 + 10). Without the rotation it would be
    // (310, 220), which misses the turned box.
    EXPECT_EQ(harness.input().pointer(), (Point{280, 210}));
}

TEST(StageHarness, SavesTheStageAsAPng)
{
    StageHarness harness(60, 40);
    harness.stage().setColor(0x0000FF);
    auto box = std::make_shared<Sprite>();
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(10, 10, 20, 20);
    harness.stage().addChild(box);
    const std::string path = StageHarness::outputPath("stage-harness.png");
    ASSERT_TRUE(harness.savePng(path));

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Decodes the file again instead of looking only at its size. (20, 20) is inside the red
    // square at 10..30, and (45, 5) shows the bare stage.
    const std::shared_ptr<BitmapData> read = BitmapData::fromEncoded(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 60);
    EXPECT_EQ(read->height(), 40);
    EXPECT_EQ(read->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(read->getPixel32(45, 5), 0xFF0000FFu);
}

TEST(StageHarness, SavePngReportsAnUnwritablePath)
{
    StageHarness harness(10, 10);
    // The folder is never made, so the file cannot be opened, and the failure has to come back as
    // false.
    EXPECT_FALSE(harness.savePng(StageHarness::outputPath("no-such-folder/x/stage.png")));
}

}  // namespace
}  // namespace qm
