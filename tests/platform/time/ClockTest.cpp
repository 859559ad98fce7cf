/*
 * Drives the clock by hand and checks what runs, when, and in which order. Tests schedule
 * callbacks on behalf of an owner, advance the time, then compare a log or counters with the
 * expected run. Time moves only through the advance calls, so no test waits for real time. Within
 * an advance, timers and frames run in order of their due time, and the clock reads that due time
 * while a callback runs. The clock is shared by the whole process, so it is reset before and after
 * every test.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// A fresh clock per test and a log of what ran, with the time it ran at.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::reset(); }
    void TearDown() override { Clock::reset(); }

    // Looked up on each call and not kept in a field, because a reset within a test gives a clock
    // with a new serial.
    Clock& clock() { return Clock::instance(); }
    void record(const std::string& what) { m_log.push_back(what); }
    // The expected logs format their times with the same std::to_string, so 10 becomes "10.000000"
    // on both sides.
    void recordAt(const std::string& what) { m_log.push_back(what + "@" + std::to_string(clock().now())); }

    ListenerOwner m_owner;
    std::vector<std::string> m_log;
};

TEST_F(ClockTest, FrameRunsTimersThenTweensThenFrameListenersThenRendering)
{
    // The steps are registered in a different order from the expected one, so the log shows the
    // clock's own phases. A timer due exactly at the frame time still runs before the tween step.
    clock().setRenderStep([&] { record("render"); });
    clock().setTweenStep([&](double) { record("tween"); });
    clock().onFrame(m_owner, [&] { record("onFrame"); });
    clock().nextFrame(m_owner, [&] { record("nextFrame"); });
    clock().callLater(m_owner, Clock::FRAME_MS, [&] { record("dueAtFrame"); });
    clock().callLater(m_owner, 5, [&] { record("early"); });

    clock().advanceFrames(1);

    EXPECT_EQ(m_log, (std::vector<std::string>{"early", "dueAtFrame", "tween", "onFrame", "nextFrame", "render"}));
}

TEST_F(ClockTest, TweenStepGetsTheFrameTime)
{
    std::vector<double> times;
    clock().setTweenStep([&](double nowMs) { times.push_back(nowMs); });
    // Frames fall at about 16.67 and 33.33 within these 40 ms, and the next would be at 50. The
    // step gets those frame times, not the 40 that the advance ends on.
    clock().advance(40);
    EXPECT_EQ(times, (std::vector<double>{1000.0 / 60, 2000.0 / 60}));
}

TEST_F(ClockTest, LongAdvanceInterleavesTimerTicksAndFramesInTimeOrder)
{
    clock().setTweenStep([&](double) { recordAt("frame"); });
    clock().every(m_owner, 10, 0, [&](int tick) { recordAt("tick" + std::to_string(tick)); });

    clock().advance(40);

    const std::vector<std::string> expected{
        "tick1@" + std::to_string(10.0),           "frame@" + std::to_string(1000.0 / 60),
        "tick2@" + std::to_string(20.0),           "tick3@" + std::to_string(30.0),
        "frame@" + std::to_string(2000.0 / 60),    "tick4@" + std::to_string(40.0)};
    // The tick due at 40, exactly where the advance ends, is included.
    EXPECT_EQ(m_log, expected);
    EXPECT_DOUBLE_EQ(clock().now(), 40);
}

struct FrameCase {
    const char* name;
    int steps;
    double stepMs;
    std::uint64_t expectedFrames;
};

class ClockFrameTest : public ClockTest, public ::testing::WithParamInterface<FrameCase> {};

// Frame k falls at k * 1000 / 60 however time is fed, so rounding in the steps never loses or adds a frame.
TEST_P(ClockFrameTest, CountsFramesWithoutDrift)
{
    const FrameCase& c = GetParam();
    // Adding up 600 rounded frame lengths may end a hair below 10000, yet frame 600 must still
    // count. In contrast, 16.6 is truly short of the first frame at 16.67 and gives none.
    for (int i = 0; i < c.steps; ++i) clock().advance(c.stepMs);
    EXPECT_EQ(clock().frameCount(), c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Steps, ClockFrameTest,
    ::testing::Values(FrameCase{"oneSecondAtOnce", 1, 1000, 60},
                      FrameCase{"frameByFrame", 600, Clock::FRAME_MS, 600},
                      FrameCase{"millisecondSteps", 1000, 1, 60},
                      FrameCase{"justBeforeFirstFrame", 1, 16.6, 0},
                      FrameCase{"thirdsOfFrames", 30, Clock::FRAME_MS / 3, 10},
                      FrameCase{"zeroSteps", 5, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ClockTest, AdvanceFramesLandsExactlyOnFrameTimes)
{
    clock().advanceFrames(3);
    EXPECT_EQ(clock().frameCount(), 3u);
    EXPECT_EQ(clock().now(), 50.0);
    clock().advance(5);
    // From 55 this goes to frame 4 at about 66.67, not a full frame length on to 71.67.
    clock().advanceFrames(1);
    EXPECT_EQ(clock().frameCount(), 4u);
    EXPECT_EQ(clock().now(), 4000.0 / 60);
}

struct TimerCase {
    const char* name;
    double periodMs;
    // 0 means no limit: the timer ticks until it is cancelled or its owner dies.
    int repeatCount;
    double advanceMs;
    int advanceSteps;
    int expectedTicks;
};

class ClockTimerTest : public ClockTest, public ::testing::WithParamInterface<TimerCase> {};

// Every tick k runs at exactly start + k * period, in order, however coarse the advances are.
TEST_P(ClockTimerTest, TicksAtStartPlusMultiplesOfThePeriod)
{
    const TimerCase& c = GetParam();
    // A start other than zero tells ticks counted from the start apart from ticks at multiples of
    // the period: with a period of 10 the first is due at 17, not at 10.
    clock().advance(7);
    const double start = clock().now();
    std::vector<int> ticks;
    std::vector<double> times;
    clock().every(m_owner, c.periodMs, c.repeatCount, [&](int tick) {
        ticks.push_back(tick);
        times.push_back(clock().now());
    });

    for (int i = 0; i < c.advanceSteps; ++i) clock().advance(c.advanceMs);

    // Stops the test on a wrong count, since the loop below indexes both vectors up to the
    // expected number.
    ASSERT_EQ(static_cast<int>(ticks.size()), c.expectedTicks);
    for (int k = 1; k <= c.expectedTicks; ++k) {
        EXPECT_EQ(ticks[k - 1], k);
        EXPECT_DOUBLE_EQ(times[k - 1], start + k * c.periodMs);
    }
}

// Several cases end right on a tick. Sixty frames make 1000 ms, just when tick 33 of a 1000 / 33
// period falls due, so rounding must not lose it. Twenty steps of 16 make 320 ms, room for 12
// periods of 25, but the repeat count stops at 7.
INSTANTIATE_TEST_SUITE_P(Periods, ClockTimerTest,
    ::testing::Values(TimerCase{"catchUpInOneLongAdvance", 10, 0, 1000, 1, 100},
                      TimerCase{"thirtyThreePerSecondByFrames", 1000.0 / 33, 0, Clock::FRAME_MS, 60, 33},
                      TimerCase{"repeatCountStops", 10, 3, 1000, 1, 3},
                      TimerCase{"repeatCountAcrossSteps", 25, 7, 16, 20, 7},
                      TimerCase{"periodLongerThanFrames", 100, 0, 1, 350, 3}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ClockTest, TimerWithPeriodNotAboveZeroSchedulesNothing)
{
    int ticks = 0;
    // With a period of 0 the due time would never move on, so the clock schedules nothing and
    // returns a handle that is not pending.
    const ScheduledCall call = clock().every(m_owner, 0, 0, [&](int) { ++ticks; });
    clock().advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(call.isPending());
}

TEST_F(ClockTest, CallLaterZeroRunsOnTheNextAdvanceNotInside)
{
    bool ran = false;
    const ScheduledCall call = clock().callLater(m_owner, 0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(call.isPending());
    // Advancing by 0 leaves the time as it is but still runs the calls that are due.
    clock().advance(0);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(call.isPending());
}

TEST_F(ClockTest, CallsAddedFromACallbackRunInTheSameAdvanceAfterIt)
{
    clock().setTweenStep([&](double) { recordAt("frame"); });
    // The calls added at 10 queue behind "second", which was registered earlier for the same time.
    // A delay of -5 acts like 0: the call runs at 10, after "addedNow", so time never steps back.
    // The one added with 20 counts from the callback's time and runs at 30.
    clock().callLater(m_owner, 10, [&] {
        recordAt("first");
        clock().callLater(m_owner, 0, [&] { recordAt("addedNow"); });
        clock().callLater(m_owner, 20, [&] { recordAt("addedLater"); });
        clock().callLater(m_owner, -5, [&] { recordAt("addedInThePast"); });
        record("firstEnds");
    });
    clock().callLater(m_owner, 10, [&] { recordAt("second"); });

    clock().advance(40);

    const std::vector<std::string> expected{
        "first@" + std::to_string(10.0),       "firstEnds",
        "second@" + std::to_string(10.0),      "addedNow@" + std::to_string(10.0),
        "addedInThePast@" + std::to_string(10.0), "frame@" + std::to_string(1000.0 / 60),
        "addedLater@" + std::to_string(30.0),  "frame@" + std::to_string(2000.0 / 60)};
    EXPECT_EQ(m_log, expected);
}

TEST_F(ClockTest, CancelledCallsDoNotRun)
{
    int later = 0;
    int frames = 0;
    ScheduledCall delayed = clock().callLater(m_owner, 10, [&] { ++later; });
    ScheduledCall perFrame = clock().onFrame(m_owner, [&] { ++frames; });
    ScheduledCall oneFrame = clock().nextFrame(m_owner, [&] { ++frames; });
    delayed.cancel();
    oneFrame.cancel();
    clock().advanceFrames(2);
    perFrame.cancel();
    clock().advanceFrames(2);

    EXPECT_EQ(later, 0);
    // Both frame listeners raise this counter, so 2 means that the cancelled one-off added nothing
    // and the other ran only before its cancel.
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(delayed.isPending());
    EXPECT_FALSE(perFrame.isPending());
    // Cancelling twice, or cancelling an empty handle, must do no harm.
    delayed.cancel();
    ScheduledCall().cancel();
}

TEST_F(ClockTest, RepeatingTimerCancelledFromItsOwnTickStops)
{
    std::vector<int> ticks;
    // Declared first so that the callback can capture it by reference; it holds the real handle by
    // the time the first tick runs.
    ScheduledCall timer;
    timer = clock().every(m_owner, 10, 0, [&](int tick) {
        ticks.push_back(tick);
        if (tick == 3) timer.cancel();
    });
    clock().advance(1000);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(timer.isPending());
}

TEST_F(ClockTest, CallbackCancellingALaterCallAtTheSameTimeStopsIt)
{
    ScheduledCall second;
    // Calls due at the same time run in the order they were added, so this one cancels the other
    // just before its turn.
    clock().callLater(m_owner, 10, [&] { second.cancel(); });
    second = clock().callLater(m_owner, 10, [&] { record("second"); });
    clock().advance(20);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ClockTest, OwnerDeathCancelsEveryKindOfCall)
{
    int runs = 0;
    auto owner = std::make_unique<ListenerOwner>();
    const std::vector<ScheduledCall> calls{
        clock().callLater(*owner, 10, [&] { ++runs; }),
        clock().every(*owner, 5, 0, [&](int) { ++runs; }),
        clock().onFrame(*owner, [&] { ++runs; }),
        clock().nextFrame(*owner, [&] { ++runs; })};
    // The handles outlive the owner and must report that nothing is pending any more.
    owner.reset();

    clock().advance(100);

    EXPECT_EQ(runs, 0);
    for (const ScheduledCall& call : calls) EXPECT_FALSE(call.isPending());
}

TEST_F(ClockTest, OwnerDyingMidwayStopsItsTimer)
{
    auto owner = std::make_unique<ListenerOwner>();
    int ticks = 0;
    clock().every(*owner, 10, 0, [&](int) { ++ticks; });
    clock().callLater(m_owner, 35, [&] { owner.reset(); });
    clock().advance(100);
    // Ticks run at 10, 20 and 30; the owner dies at 35, so the tick at 40 never comes.
    EXPECT_EQ(ticks, 3);
}

TEST_F(ClockTest, NextFrameRunsOnceOnTheFollowingFrame)
{
    int runs = 0;
    clock().nextFrame(m_owner, [&] { ++runs; });
    clock().advance(10);
    EXPECT_EQ(runs, 0);
    clock().advanceFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(ClockTest, FrameListenerAddedDuringAFrameStartsWithTheNextFrame)
{
    // The frame count already includes the running frame, hence "first1". Both listeners added
    // inside it wait for frame 2; the one-off then ends while the other runs again in frame 3.
    clock().nextFrame(m_owner, [&] {
        record("first" + std::to_string(clock().frameCount()));
        clock().nextFrame(m_owner, [&] { record("next" + std::to_string(clock().frameCount())); });
        clock().onFrame(m_owner, [&] { record("every" + std::to_string(clock().frameCount())); });
    });
    clock().advanceFrames(3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first1", "next2", "every2", "every3"}));
}

TEST_F(ClockTest, NextFrameFromATimerDueAtAFrameJoinsThatFrame)
{
    // Timers run before the listeners of a frame at the same time, so a listener added here is in
    // place when frame 2 calls them and need not wait for frame 3.
    clock().callLater(m_owner, 2 * Clock::FRAME_MS, [&] {
        clock().nextFrame(m_owner, [&] { record("frame" + std::to_string(clock().frameCount())); });
    });
    clock().advanceFrames(3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"frame2"}));
}

TEST_F(ClockTest, NestedAdvanceFromACallbackIsRefused)
{
    double seenInside = -1;
    clock().callLater(m_owner, 10, [&] {
        // Both inner calls return without moving time, so the outer advance keeps its order and
        // ends at 20 with one frame.
        clock().advance(500);
        clock().advanceFrames(30);
        seenInside = clock().now();
        EXPECT_TRUE(clock().isAdvancing());
    });
    clock().advance(20);
    EXPECT_DOUBLE_EQ(seenInside, 10);
    EXPECT_DOUBLE_EQ(clock().now(), 20);
    EXPECT_EQ(clock().frameCount(), 1u);
    EXPECT_FALSE(clock().isAdvancing());
}

TEST_F(ClockTest, NegativeAdvanceDoesNothing)
{
    clock().advance(30);
    clock().advance(-10);
    clock().advanceFrames(-2);
    EXPECT_DOUBLE_EQ(clock().now(), 30);
    EXPECT_EQ(clock().frameCount(), 1u);
}

TEST_F(ClockTest, ResetGivesAFreshClock)
{
    int runs = 0;
    clock().callLater(m_owner, 10, [&] { ++runs; });
    clock().advance(5);
    const std::uint64_t oldSerial = clock().serial();

    Clock::reset();
    // The old call was due at 10 but went with the old clock. The new one starts at 0, so it reads
    // 100 and not 105.
    clock().advance(100);

    EXPECT_EQ(runs, 0);
    EXPECT_NE(clock().serial(), oldSerial);
    EXPECT_DOUBLE_EQ(clock().now(), 100);
}

}  // namespace
}  // namespace qm
