/*
 * Checks the arrow button's highlight, its disabled state and its behaviour when the art is
 * missing. The highlight is a child whose alpha is moved by a tween with its own tick, so the
 * tests advance the clock in ticks and look at the alpha between and after the steps. The pointer
 * helpers work on the stage, so an arrow has to be placed by placedArrow before it can be pointed
 * at.
 */
#include "platform/input/MouseEvent.h"
#include "widgets/EasyButton.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qm {
namespace {

// The own Tween ticks 33 times a second: a leg of 0.1 s takes 4 ticks, one of 0.2 s takes 7.
constexpr double TICK_MS = 1000.0 / 33;

class EasyButtonTest : public WidgetFixture {
protected:
    EasyButtonPtr placedArrow()
    {
        auto arrow = std::make_shared<EasyButton>();
        return addToStage(arrow, 200, 200);
    }
    // The argument is not read: the pointer goes to the spot where placedArrow puts the arrow's
    // origin, so an arrow placed elsewhere would be missed.
    void pointAt(const EasyButton&) { harness().move(200, 200); }
    void pointAway() { harness().move(5, 5); }
};

TEST_F(EasyButtonTest, StartsEnabledWithTheHighlightHidden)
{
    const EasyButtonPtr arrow = placedArrow();
    ASSERT_NE(arrow->overPart(), nullptr);
    EXPECT_NE(arrow->getChildByName("out"), nullptr);
    EXPECT_EQ(arrow->overPart()->alpha(), 0);
    EXPECT_TRUE(arrow->enableEffects());
    EXPECT_TRUE(arrow->useHandCursor());
    EXPECT_FALSE(arrow->mouseChildren());
}

TEST_F(EasyButtonTest, HighlightFadesInOverTheRolloverTimeAndOutOverAFifthOfASecond)
{
    const EasyButtonPtr arrow = placedArrow();
    pointAt(*arrow);
    // A tick is about 30.3 ms, so two ticks and 1 ms are about 61.6 ms, inside the leg of 0.1 s.
    // The extra millisecond keeps a tick that falls on the boundary within the step. Two more
    // ticks make four, which end the leg.
    harness().advance(2 * TICK_MS + 1);
    EXPECT_GT(arrow->overPart()->alpha(), 0);
    EXPECT_LT(arrow->overPart()->alpha(), 1);
    harness().advance(2 * TICK_MS);
    EXPECT_EQ(arrow->overPart()->alpha(), 1);

    pointAway();
    // After four ticks a leg of 0.1 s would be over, so an alpha still above 0 shows that the way
    // out is the longer one. Three more ticks make seven and finish it.
    harness().advance(4 * TICK_MS + 1);
    EXPECT_GT(arrow->overPart()->alpha(), 0);
    harness().advance(3 * TICK_MS);
    EXPECT_EQ(arrow->overPart()->alpha(), 0);
}

TEST_F(EasyButtonTest, ZeroRolloverTimeShowsTheHighlightAfterOneTick)
{
    const EasyButtonPtr arrow = placedArrow();
    arrow->setRolloverTime(0);
    pointAt(*arrow);
    // Even with no duration the change waits for the tween's tick and does not happen inside the
    // pointer event.
    EXPECT_EQ(arrow->overPart()->alpha(), 0);
    harness().advance(TICK_MS + 1);
    EXPECT_EQ(arrow->overPart()->alpha(), 1);
}

TEST_F(EasyButtonTest, DisabledArrowDimsDropsItsHighlightAndStillTakesClicks)
{
    const EasyButtonPtr arrow = placedArrow();
    int ownerClicks = 0;
    arrow->addEventListener(MouseEvent::CLICK, *arrow, "owner", [&](Event&) { ++ownerClicks; });
    pointAt(*arrow);
    // 200 ms cover the four ticks of the fade in, about 121 ms, so the highlight is full before
    // the arrow is disabled.
    harness().advance(200);
    ASSERT_EQ(arrow->overPart()->alpha(), 1);

    arrow->setEnableEffects(false);
    harness().advance(300);
    EXPECT_EQ(arrow->alpha(), EasyButton::DISABLED_ALPHA);
    EXPECT_EQ(arrow->overPart()->alpha(), 0);
    EXPECT_TRUE(arrow->useHandCursor());

    // Leaving and coming back makes a new roll-over; without it the pointer would still be resting
    // on the arrow and nothing would be tried.
    pointAway();
    pointAt(*arrow);
    harness().advance(300);
    EXPECT_EQ(arrow->overPart()->alpha(), 0) << "no highlight while disabled";
    harness().click(*arrow);
    EXPECT_EQ(ownerClicks, 1);

    arrow->setEnableEffects(true);
    harness().advance(300);
    EXPECT_EQ(arrow->alpha(), 1);
}

TEST_F(EasyButtonTest, UnknownArtGivesAnEmptyButtonWithOneLineOnStandardError)
{
    ::testing::internal::CaptureStderr();
    const auto arrow = std::make_shared<EasyButton>("NoSuchArrow");
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(arrow->numChildren(), 0);
    EXPECT_EQ(arrow->overPart(), nullptr);
    EXPECT_NE(error.find("NoSuchArrow"), std::string::npos);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    // No expectation follows: the test passes by getting through a pointer move and 300 ms of
    // ticks while overPart is null.
    addToStage(arrow);
    harness().move(0, 0);
    harness().advance(300);
}

}  // namespace
}  // namespace qm
