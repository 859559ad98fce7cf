/*
 * Drives a tween by a virtual clock and checks when it writes, what it writes and when it calls
 * back. gotoValue reads the property through the getter and starts a leg; the clock's ticks then
 * push values through the setter until the last tick writes the end value and runs the callback.
 * The cases also interrupt a leg by a new goto, a stop, a shift of its start, or the destruction
 * of the tween, even from inside its own callback.
 */
#include "core/util/Tween.h"

#include "core/util/TweenEasing.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr double PERIOD_MS = 1000.0 / 33;

// One property driven by one tween on a fresh virtual clock; every write and every callback is recorded.
class TweenTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so it is reset on both sides of a test. Fixture
    // members are built before SetUp and destroyed after TearDown, so m_tween has to live through
    // both resets.
    void SetUp() override { Clock::reset(); }
    void TearDown() override { Clock::reset(); }

    static void advance(double ms) { Clock::instance().advance(ms); }
    // Moves to just after tick n of a leg started at time 0.
    static void advanceToTick(int n) { advance(n * PERIOD_MS + 0.5 - Clock::instance().now()); }
    // The returned function keeps a copy of the name but points back to the fixture, so it must
    // not run after the fixture is gone.
    std::function<void()> recordCallback(const std::string& name)
    {
        return [this, name] { m_callbacks.push_back(name); };
    }

    double m_value = 0;
    std::vector<double> m_writes;
    std::vector<std::string> m_callbacks;
    // Declared last, so it is destroyed before the value and the lists that its two functions use.
    Tween m_tween{[this] { return m_value; }, [this](double v) {
                      m_value = v;
                      m_writes.push_back(v);
                  }};
};

struct TickCase {
    double seconds;
    int ticks;
};

// Each tick writes once and completion writes the end once more; the callback comes with the last tick.
TEST_F(TweenTest, ALegTakesTheWholePartOfSecondsTimesRatePlusOneTicks)
{
    // The rate is 33 ticks a second: 0.2 s gives 6.6, whole part 6, plus one makes 7 ticks.
    // Negative seconds still take one tick.
    const TickCase cases[] = {{0, 1}, {0.001, 1}, {0.1, 4}, {0.2, 7}, {0.8, 27}, {1, 34}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seconds " + std::to_string(c.seconds));
        Clock::reset();
        m_value = 0;
        m_writes.clear();
        m_callbacks.clear();

        m_tween.gotoValue(10, c.seconds, TweenEase::EaseInOut, 2, recordCallback("done"));
        // Stops half a millisecond before the last tick, so the next 1 ms step crosses exactly
        // that tick and its two writes.
        advance(c.ticks * PERIOD_MS - 0.5);
        EXPECT_TRUE(m_callbacks.empty());
        EXPECT_EQ(static_cast<int>(m_writes.size()), c.ticks - 1);
        advance(1);
        EXPECT_EQ(m_callbacks, std::vector<std::string>{"done"});
        EXPECT_EQ(static_cast<int>(m_writes.size()), c.ticks + 1);
        EXPECT_EQ(m_value, 10);
        advance(10 * PERIOD_MS);
        EXPECT_EQ(static_cast<int>(m_writes.size()), c.ticks + 1);
    }
}

TEST_F(TweenTest, EachTickFollowsTheCurveFromTheFirstTickOn)
{
    m_value = 20;
    m_tween.gotoValue(120, 0.2, TweenEase::EaseIn, 2);
    advanceToTick(7);

    ASSERT_EQ(m_writes.size(), 8u);
    // Progress at tick n is n/7, so the first tick already moves the value: 20 + 100/49, about
    // 22.04.
    for (int n = 1; n <= 7; ++n) EXPECT_NEAR(m_writes[n - 1], 20 + 100 * (n / 7.0) * (n / 7.0), 1e-9) << n;
    EXPECT_EQ(m_writes[7], 120);
}

TEST_F(TweenTest, BackCurveOvershootsOnTheWay)
{
    m_tween.gotoValue(100, 0.2, TweenEase::BackIn, 2);
    advanceToTick(7);

    ASSERT_EQ(m_writes.size(), 8u);
    for (int n = 1; n <= 7; ++n)
        EXPECT_NEAR(m_writes[n - 1], 100 * TweenEasing::value(TweenEase::BackIn, n / 7.0, 2), 1e-9) << n;
    // Index 1 is the second tick, where t is 2/7 and the curve is still below zero.
    EXPECT_LT(m_writes[1], 0);
}

TEST_F(TweenTest, ZeroSecondsReachesTheEndOnePeriodLater)
{
    m_tween.gotoValue(50, 0, TweenEase::EaseInOut, 2, recordCallback("done"));
    // Even a leg of zero seconds writes nothing inside gotoValue; the value changes with the first
    // tick.
    EXPECT_EQ(m_value, 0);
    advance(PERIOD_MS - 0.5);
    EXPECT_EQ(m_value, 0);
    advance(1);
    EXPECT_EQ(m_value, 50);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ASecondGotoDropsTheFirstLegAndStartsWhereThePropertyStands)
{
    m_tween.gotoValue(100, 0.2, TweenEase::EaseIn, 2, recordCallback("first"));
    advanceToTick(3);
    const double reached = m_value;
    ASSERT_GT(reached, 0);

    m_tween.gotoValue(-50, 0.1, TweenEase::EaseIn, 2, recordCallback("second"));
    EXPECT_EQ(m_tween.startVal(), reached);
    advance(4 * PERIOD_MS + 0.5);

    EXPECT_EQ(m_callbacks, std::vector<std::string>{"second"});
    EXPECT_EQ(m_value, -50);
    // The first leg made three writes, so index 3 is the first write of the second leg. That leg
    // has 4 ticks, so progress is 1/4 and the squared curve covers 1/16 of the way.
    EXPECT_NEAR(m_writes[3], reached + (-50 - reached) * (1 / 4.0) * (1 / 4.0), 1e-9);
    // Long enough for the remaining ticks of the dropped leg to have come due, had they survived.
    advance(1000);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"second"});
    EXPECT_EQ(m_value, -50);
}

TEST_F(TweenTest, StopLeavesThePropertyWhereItStoodAndRunsNoCallback)
{
    m_tween.gotoValue(100, 0.2, TweenEase::EaseInOut, 2, recordCallback("done"));
    advanceToTick(2);
    const double reached = m_value;
    const auto writes = m_writes.size();

    m_tween.stop();
    advance(1000);

    EXPECT_EQ(m_value, reached);
    EXPECT_EQ(m_writes.size(), writes);
    EXPECT_TRUE(m_callbacks.empty());
}

TEST_F(TweenTest, ALegToWhereItStandsStillRunsItsTicksAndCallsBack)
{
    m_value = 30;
    m_tween.gotoValue(30, 0.1, TweenEase::EaseInOut, 2, recordCallback("done"));
    advanceToTick(3);
    EXPECT_EQ(m_writes, std::vector<double>(3, 30));
    EXPECT_TRUE(m_callbacks.empty());

    advanceToTick(4);
    // Five writes: one for each of the four ticks and the extra end write, even though the value
    // never changes.
    EXPECT_EQ(m_writes, std::vector<double>(5, 30));
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, MovingTheStartSidewaysMovesTheRestOfTheLegAndItsEnd)
{
    m_tween.gotoValue(100, 0.2, TweenEase::EaseInOut, 2, recordCallback("done"));
    advanceToTick(3);
    // Moving the start from 0 to 400 carries the end from 100 to 500. It writes nothing by itself,
    // as the total of 8 writes below shows, so the test moves the property by hand.
    m_tween.setStartVal(m_tween.startVal() + 400);
    m_value += 400;

    advanceToTick(7);

    ASSERT_EQ(m_writes.size(), 8u);
    for (int n = 4; n <= 7; ++n)
        EXPECT_NEAR(m_writes[n - 1], 400 + 100 * TweenEasing::value(TweenEase::EaseInOut, n / 7.0, 2), 1e-9) << n;
    EXPECT_EQ(m_value, 500);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ACallbackMayStartTheNextLeg)
{
    // The leg must be finished before its callback runs; clearing its state afterwards would wipe
    // out the leg started here.
    m_tween.gotoValue(10, 0, TweenEase::EaseInOut, 2, [this] { m_tween.gotoValue(20, 0, TweenEase::EaseInOut, 2); });
    advanceToTick(1);
    EXPECT_EQ(m_value, 10);
    advanceToTick(2);
    EXPECT_EQ(m_value, 20);
}

TEST_F(TweenTest, TicksStopWhenTheTweenGoes)
{
    auto tween = std::make_unique<Tween>([this] { return m_value; }, [this](double v) { m_writes.push_back(v); });
    tween->gotoValue(100, 1, TweenEase::EaseInOut, 2, recordCallback("done"));
    advanceToTick(2);
    ASSERT_EQ(m_writes.size(), 2u);

    // One second means 34 ticks, so the tween is destroyed with most of its leg still to come.
    tween.reset();
    advance(2000);

    EXPECT_EQ(m_writes.size(), 2u);
    EXPECT_TRUE(m_callbacks.empty());
}

TEST_F(TweenTest, ACallbackMayEndTheTweenItself)
{
    auto tween = std::make_unique<Tween>([this] { return m_value; }, [this](double v) { m_value = v; });
    // The callback goes on using its captures after destroying the tween, so the running function
    // must not be owned by the tween alone.
    tween->gotoValue(5, 0, TweenEase::EaseInOut, 2, [&] {
        tween.reset();
        m_callbacks.push_back("ended");
    });
    advance(1000);
    EXPECT_EQ(tween, nullptr);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"ended"});
    EXPECT_EQ(m_value, 5);
}

}  // namespace
}  // namespace qm
