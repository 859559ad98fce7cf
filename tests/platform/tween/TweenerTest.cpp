/*
 * Drives the tween engine frame by frame through the clock and checks where the node stands and
 * which callbacks have run. Completions write a word to a shared log, so one comparison shows
 * which tweens ended, in what order and how often. The parameterised suites cover progress along
 * an ease, overlapping tweens and fades with visibility; the single tests cover delays, zero
 * durations, killing, curved paths, object lifetime and the order of work within a frame. A second
 * is 60 frames, so a tween of 0.5 seconds ends on its thirtieth step.
 */
#include "TweenFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using P = TweenProperties;

// A log of completions beside the fresh clock, engine and node.
class TweenerTest : public TweenFixture {
protected:
    // The closure keeps its own copy of the word but refers to the fixture, so it must not run
    // once the fixture is gone; the engine reset in TearDown comes before that.
    std::function<void()> logs(const std::string& what)
    {
        return [this, what] { m_log.push_back(what); };
    }
    // Advances by whole seconds of frames.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * Clock::FRAMES_PER_SECOND)); }

    std::vector<std::string> m_log;
};

// One point on a tween of x from 0 to 100 that lasts 60 frames; expectedX is thus the eased
// progress in percent.
struct ProgressCase {
    const char* name;
    Ease ease;
    int frames;
    double expectedX;
};

class TweenProgressTest : public TweenerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TweenProgressTest, MovesAlongTheEaseOnTheFrames)
{
    const ProgressCase& c = GetParam();
    tweener().to(*m_node, 1, {.x = 100}, c.ease);
    clock().advanceFrames(c.frames);
    EXPECT_NEAR(m_node->x(), c.expectedX, 1e-9);
}

// With inOutExpo, 15 frames are a progress of 0.25, which eases to 0.015625 and so to x = 1.5625.
// The 90 frames of the last case run past the end, where the value must hold even for a curve that
// overshoots.
INSTANTIATE_TEST_SUITE_P(Eases, TweenProgressTest,
    ::testing::Values(ProgressCase{"linearQuarter", ease::linear, 15, 25},
                      ProgressCase{"linearHalf", ease::linear, 30, 50},
                      ProgressCase{"expoInOutQuarter", ease::inOutExpo, 15, 1.5625},
                      ProgressCase{"expoInOutHalf", ease::inOutExpo, 30, 50},
                      ProgressCase{"quadOutHalf", ease::outQuad, 30, 75},
                      ProgressCase{"endsExactly", ease::inOutExpo, 60, 100},
                      ProgressCase{"staysAtTheEnd", ease::outBack, 90, 100}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenerTest, CompletesOnceAtTheEndWithEveryPropertyOnItsGoal)
{
    m_node->setPosition(10, 20);
    tweener().to(*m_node, 0.5, {.x = 110, .y = -20, .scaleX = 2, .scaleY = 0.5, .rotation = 90, .alpha = 0.25},
                 ease::inOutExpo, 0, logs("done"));
    // One frame short of the 30 that half a second takes, so nothing may have completed yet.
    clock().advanceFrames(29);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(tweener().isTweening(*m_node));
    // Runs well past the end, so that a second completion would show up in the log.
    runSeconds(1);

    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
    // Exact comparisons: the last step has to land on the goals themselves, without a rounding
    // error from the interpolation.
    EXPECT_EQ(m_node->x(), 110);
    EXPECT_EQ(m_node->y(), -20);
    EXPECT_EQ(m_node->scaleX(), 2);
    EXPECT_EQ(m_node->scaleY(), 0.5);
    EXPECT_EQ(m_node->rotation(), 90);
    EXPECT_EQ(m_node->alpha(), 0.25);
    EXPECT_FALSE(tweener().isTweening(*m_node));
}

TEST_F(TweenerTest, DelayWaitsThenStartsFromWhereTheNodeStandsThen)
{
    tweener().to(*m_node, 1, {.x = 100}, ease::linear, 0.5, logs("done"));
    runSeconds(0.25);
    // Moved while the delay still runs. The start value is read when the delay ends, so the way is
    // 60 to 100 and its middle is 80; a value read at creation would give 50.
    m_node->setX(60);
    runSeconds(0.25);
    EXPECT_EQ(m_node->x(), 60);
    runSeconds(0.5);
    EXPECT_NEAR(m_node->x(), 80, 1e-9);
    runSeconds(0.5);
    EXPECT_EQ(m_node->x(), 100);
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenerTest, UpdateCallbackRunsAfterEveryStep)
{
    std::vector<double> seen;
    // Three frames long, yet five are run: the callback must stop with the tween. It reads x after
    // the step has set it, hence 10, 20 and 30 rather than 0, 10 and 20.
    tweener().to(*m_node, 0.05, {.x = 30}, ease::linear, 0, {}, [&] { seen.push_back(m_node->x()); });
    clock().advanceFrames(5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 10, 1e-9);
    EXPECT_NEAR(seen[1], 20, 1e-9);
    EXPECT_EQ(seen[2], 30);
}

// Two tweens of the same node, the second started while the first is halfway. firstCompletes tells
// whether the first keeps a property of its own and so still reports its end.
struct TakeOverCase {
    const char* name;
    P first;
    P second;
    bool firstCompletes;
};

class TweenTakeOverTest : public TweenerTest, public ::testing::WithParamInterface<TakeOverCase> {};

// A tween keeps only what later tweens of its object did not take; with nothing left it ends silently.
TEST_P(TweenTakeOverTest, LaterTweenTakesOverSharedProperties)
{
    const TakeOverCase& c = GetParam();
    tweener().to(*m_node, 1, c.first, ease::linear, 0, logs("first"));
    runSeconds(0.5);
    tweener().to(*m_node, 1, c.second, ease::linear, 0, logs("second"));
    runSeconds(2);

    // A surviving first tween ends at 1 second and the second at 1.5, which fixes the order of the
    // log.
    const std::vector<std::string> expected =
        c.firstCompletes ? std::vector<std::string>{"first", "second"} : std::vector<std::string>{"second"};
    EXPECT_EQ(m_log, expected);
    // The goals are optional, and the cases without x in the second tween have nothing to compare
    // here.
    if (c.second.x) {
        EXPECT_EQ(m_node->x(), *c.second.x);
    }
}

// Overlap goes by what a tween writes, not by the field's name: alphaWithVisibility takes alpha,
// and width takes scaleX. A bezier takes both coordinates even when only x has a goal, so the
// tween of y ends silently.
INSTANTIATE_TEST_SUITE_P(Overlaps, TweenTakeOverTest,
    ::testing::Values(TakeOverCase{"sameProperty", P{.x = 100}, P{.x = -50}, false},
                      TakeOverCase{"allOfTheProperties", P{.x = 100, .y = 100}, P{.x = 0, .y = 0, .alpha = 0}, false},
                      TakeOverCase{"partOfTheProperties", P{.x = 100, .y = 100}, P{.x = 0}, true},
                      TakeOverCase{"otherProperty", P{.x = 100}, P{.y = 100}, true},
                      TakeOverCase{"alphaWithVisibilityTakesAlpha", P{.alpha = 0}, P{.alphaWithVisibility = 1}, false},
                      TakeOverCase{"widthTakesScale", P{.scaleX = 3}, P{.width = 0}, false},
                      TakeOverCase{"bezierTakesPosition", P{.y = 100}, P{.x = 5, .bezier = {{50, 50}}}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenerTest, TakenOverPropertyStopsWhereItWasWhileTheNewTweenWaitsForItsDelay)
{
    tweener().to(*m_node, 1, {.y = 100}, ease::linear, 0, logs("first"));
    runSeconds(0.5);
    tweener().to(*m_node, 1, {.y = 0}, ease::linear, 0.5, logs("second"));
    runSeconds(0.25);
    // The property is taken at the call, not when the delay ends. Otherwise the first tween would
    // have moved y on to 75 by now.
    EXPECT_NEAR(m_node->y(), 50, 1e-9);
    runSeconds(1.5);
    EXPECT_EQ(m_node->y(), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"second"}));
}

TEST_F(TweenerTest, TweenStartedFromACompletionTakesOverTheSameStep)
{
    // The completion runs inside the engine's own step, so starting a tween from it must not
    // disturb that step. The new tween sets out from the goal of 100 and is halfway back after
    // another 0.25 seconds.
    tweener().to(*m_node, 0.5, {.x = 100}, ease::linear, 0, [&] {
        tweener().to(*m_node, 0.5, {.x = 0}, ease::linear, 0, logs("back"));
    });
    runSeconds(0.75);
    EXPECT_NEAR(m_node->x(), 50, 1e-9);
    runSeconds(0.5);
    EXPECT_EQ(m_node->x(), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"back"}));
}

TEST_F(TweenerTest, ZeroDurationAppliesAndCompletesBeforeReturning)
{
    // Without a delay no clock step is needed: the values, the hiding at alpha 0 and the
    // completion are all done when the call returns.
    tweener().to(*m_node, 0, {.x = 42, .alphaWithVisibility = 0}, ease::inOutExpo, 0, logs("done"));
    EXPECT_EQ(m_node->x(), 42);
    EXPECT_EQ(m_node->alpha(), 0);
    EXPECT_FALSE(m_node->visible());
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(tweener().isTweening(*m_node));
}

TEST_F(TweenerTest, ZeroDurationTakesOverARunningTweenForGood)
{
    tweener().to(*m_node, 0.1, {.alpha = 0}, ease::linear, 0, logs("fade"));
    // The running fade loses its only property here, so it must neither lower alpha again nor log
    // its end in the second that follows.
    tweener().to(*m_node, 0, {.alpha = 1});
    runSeconds(1);
    EXPECT_EQ(m_node->alpha(), 1);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TweenerTest, ZeroDurationWithDelayAppliesWhenTheDelayEnds)
{
    // The delay of 0.1 seconds is 6 frames: after 5 nothing has moved, and the sixth applies the
    // value and completes.
    tweener().to(*m_node, 0, {.x = 7}, ease::linear, 0.1, logs("done"));
    EXPECT_EQ(m_node->x(), 0);
    clock().advanceFrames(5);
    EXPECT_EQ(m_node->x(), 0);
    clock().advanceFrames(1);
    EXPECT_EQ(m_node->x(), 7);
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenerTest, NegativeTimesCountAsZero)
{
    // Both the duration and the delay are below zero, so this acts like an immediate tween and
    // needs no frames.
    tweener().to(*m_node, -1, {.x = 3}, ease::linear, -2, logs("done"));
    EXPECT_EQ(m_node->x(), 3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenerTest, KillTweensOfStopsEveryTweenWithoutCompletion)
{
    auto other = std::make_shared<DisplayObject>();
    tweener().to(*m_node, 1, {.x = 100}, ease::linear, 0, logs("x"));
    tweener().to(*m_node, 1, {.alpha = 0}, ease::linear, 0.5, logs("delayed"));
    tweener().to(*other, 1, {.x = 100}, ease::linear, 0, logs("other"));
    runSeconds(0.5);
    // Reaches the running tween and the delayed one alike. x stays at its halfway value of 50 and
    // alpha at 1, while the tween of the other object goes on to its end.
    tweener().killTweensOf(*m_node);
    runSeconds(1);

    EXPECT_NEAR(m_node->x(), 50, 1e-9);
    EXPECT_EQ(m_node->alpha(), 1);
    EXPECT_FALSE(tweener().isTweening(*m_node));
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(m_log, (std::vector<std::string>{"other"}));
}

TEST_F(TweenerTest, KillingSomeChannelsLeavesTheRestRunning)
{
    tweener().to(*m_node, 1, {.x = 100, .y = 100}, ease::linear, 0, logs("done"));
    runSeconds(0.5);
    // The tween loses only y, which stops at 50; with x left it runs on and still reports its
    // completion.
    tweener().killTweensOf(*m_node, P::Y);
    runSeconds(1);
    EXPECT_EQ(m_node->x(), 100);
    EXPECT_NEAR(m_node->y(), 50, 1e-9);
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenerTest, KillFromAnUpdateCallbackPreventsTheCompletion)
{
    tweener().to(*m_node, 0.05, {.x = 10}, ease::linear, 0, logs("done"), [&] {
        // The last step sets x to exactly 10 and calls this before the completion, so a kill from
        // here comes just in time to prevent it.
        if (m_node->x() == 10) tweener().killTweensOf(*m_node);
    });
    runSeconds(1);
    EXPECT_EQ(m_node->x(), 10);
    EXPECT_TRUE(m_log.empty());
}

// Start state and goal of a fade, with the visibility expected at three moments: right after the
// call, halfway through the fade and at its end.
struct VisibilityCase {
    const char* name;
    double startAlpha;
    bool startVisible;
    double goal;
    double delaySeconds;
    bool visibleAtCreation;
    bool visibleHalfway;
    bool visibleAtEnd;
};

class AlphaWithVisibilityTest : public TweenerTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(AlphaWithVisibilityTest, ShowsAboveZeroAndHidesAtZero)
{
    const VisibilityCase& c = GetParam();
    m_node->setAlpha(c.startAlpha);
    m_node->setVisible(c.startVisible);
    tweener().to(*m_node, 0.5, {.alphaWithVisibility = c.goal}, ease::linear, c.delaySeconds);
    EXPECT_EQ(m_node->visible(), c.visibleAtCreation);
    // The delay is waited out first, so this is the middle of the fade. From 0 to 0.8 that gives
    // an alpha of 0.4.
    runSeconds(c.delaySeconds + 0.25);
    EXPECT_EQ(m_node->visible(), c.visibleHalfway);
    EXPECT_NEAR(m_node->alpha(), (c.startAlpha + c.goal) / 2, 1e-9);
    runSeconds(0.25);
    EXPECT_EQ(m_node->visible(), c.visibleAtEnd);
    EXPECT_EQ(m_node->alpha(), c.goal);
}

// Showing happens when the fade starts, so a delayed one stays hidden until then. Hiding happens
// only on reaching 0: fadeOut is still visible halfway, and a goal of 0.2 never hides the node.
INSTANTIATE_TEST_SUITE_P(Fades, AlphaWithVisibilityTest,
    ::testing::Values(VisibilityCase{"fadeOut", 1, true, 0, 0, true, true, false},
                      VisibilityCase{"fadeInFromHidden", 0, false, 1, 0, true, true, true},
                      VisibilityCase{"delayedFadeInShowsWhenItStarts", 0, false, 0.8, 0.5, false, true, true},
                      VisibilityCase{"partialFadeStaysShown", 1, true, 0.2, 0, true, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenerTest, PlainAlphaLeavesVisibilityAlone)
{
    tweener().to(*m_node, 0, {.alpha = 0});
    EXPECT_TRUE(m_node->visible());
}

TEST_F(TweenerTest, BezierPassesTheCurveOfItsControlPoint)
{
    // A quadratic curve from (0, 0) over the control point (100, 0) to (100, 100). Its middle is a
    // quarter start, half control and a quarter end: x = 50 + 25 = 75 and y = 25.
    tweener().to(*m_node, 1, {.x = 100, .y = 100, .bezier = {{100, 0}}}, ease::linear, 0, logs("done"));
    runSeconds(0.5);
    EXPECT_NEAR(m_node->x(), 75, 1e-9);
    EXPECT_NEAR(m_node->y(), 25, 1e-9);
    runSeconds(0.5);
    EXPECT_EQ(m_node->x(), 100);
    EXPECT_EQ(m_node->y(), 100);
    EXPECT_EQ(m_log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenerTest, BezierWithTwoControlPointsJoinsHalfwayBetweenThem)
{
    // Two control points make two joined curves that meet midway between the points, at (100, 50),
    // when half of the time has passed.
    tweener().to(*m_node, 1, {.x = 0, .y = 100, .bezier = {{100, 0}, {100, 100}}});
    runSeconds(0.5);
    EXPECT_NEAR(m_node->x(), 100, 1e-9);
    EXPECT_NEAR(m_node->y(), 50, 1e-9);
}

TEST_F(TweenerTest, TweensOfADestroyedObjectAreDropped)
{
    tweener().to(*m_node, 1, {.x = 100}, ease::linear, 0, logs("done"));
    // Shows that the engine does not keep the object alive: once the fixture lets go of the node,
    // nothing else may hold it.
    std::weak_ptr<DisplayObject> watch = m_node;
    runSeconds(0.5);
    m_node.reset();
    runSeconds(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TweenerTest, TimedTweenOfAnUnsharedObjectIsRefusedButAtOnceWorks)
{
    // Lives on the stack, with no shared pointer through which its lifetime could be followed. A
    // timed tween of it must do nothing, not even complete, while an immediate one is finished
    // before the call returns.
    DisplayObject loose;
    tweener().to(loose, 1, {.x = 100}, ease::linear, 0, logs("timed"));
    runSeconds(2);
    EXPECT_EQ(loose.x(), 0);
    tweener().to(loose, 0, {.x = 5}, ease::linear, 0, logs("atOnce"));
    EXPECT_EQ(loose.x(), 5);
    EXPECT_EQ(m_log, (std::vector<std::string>{"atOnce"}));
}

TEST_F(TweenerTest, TweensStepAfterTimersAndBeforeFrameListeners)
{
    ListenerOwner owner;
    std::vector<double> seenByListener;
    clock().onFrame(owner, [&] { seenByListener.push_back(m_node->x()); });
    clock().callLater(owner, Clock::FRAME_MS, [&] { tweener().to(*m_node, 0, {.x = 1}); });
    // Both timers fire in the first frame, in the order they were set: x becomes 1, then a tween
    // of two frames to 3 starts. The listener sees 1, 2, 3; if it ran before the tweens, it would
    // see 1, 1, 2.
    clock().callLater(owner, Clock::FRAME_MS, [&] { tweener().to(*m_node, 2 * Clock::FRAME_MS / 1000, {.x = 3}); });
    clock().advanceFrames(3);
    ASSERT_EQ(seenByListener.size(), 3u);
    EXPECT_NEAR(seenByListener[0], 1, 1e-9);
    EXPECT_NEAR(seenByListener[1], 2, 1e-9);
    EXPECT_NEAR(seenByListener[2], 3, 1e-9);
}

TEST_F(TweenerTest, DelayedCallRunsAfterItsTimeUnlessCancelled)
{
    tweener().delayedCall(0.5, logs("kept"));
    ScheduledCall cancelled = tweener().delayedCall(0.5, logs("cancelled"));
    cancelled.cancel();
    // The clock takes milliseconds here, so this stops one short of the half second.
    clock().advance(499);
    EXPECT_TRUE(m_log.empty());
    clock().advance(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"kept"}));
}

TEST_F(TweenerTest, DelayedCallDiesWithItsOwnerAndWithTheEngine)
{
    auto owner = std::make_unique<ListenerOwner>();
    tweener().delayedCall(*owner, 0.1, logs("owned"));
    tweener().delayedCall(0.1, logs("engine"));
    // The two calls are dropped by different means: the first goes with its owner, the second with
    // the reset of the engine.
    owner.reset();
    Tweener::reset();
    clock().advance(1000);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TweenerTest, ClockResetGivesAFreshEngine)
{
    tweener().to(*m_node, 1, {.x = 100}, ease::linear, 0, logs("done"));
    runSeconds(0.5);
    // Resetting the clock alone must also discard the running tweens. The node keeps its place at
    // 50, and the engine has to accept and step new tweens afterwards.
    Clock::reset();
    EXPECT_FALSE(tweener().isTweening(*m_node));
    runSeconds(1);
    EXPECT_NEAR(m_node->x(), 50, 1e-9);
    tweener().to(*m_node, 0.5, {.x = 0});
    runSeconds(0.5);
    EXPECT_EQ(m_node->x(), 0);
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
}  // namespace qm
