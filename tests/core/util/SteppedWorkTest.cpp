#include "core/util/SteppedWork.h"
#include "platform/display/ListenerOwner.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm {
namespace {

// Work of `steps` steps, each taking `stepMs` of the test's work clock; counts the steps run in each frame.
class CountedWork : public ListenerOwner {
public:
    CountedWork(double& workMs, int steps, double stepMs) : m_workMs(workMs), m_left(steps), m_stepMs(stepMs) {}

    void start()
    {
        m_work.start(*this, [this] {
            m_workMs += m_stepMs;
            ++m_done;
            return --m_left > 0;
        });
    }
    int done() const { return m_done; }
    bool waiting() const { return m_work.isWaiting(); }

private:
    double& m_workMs;
    int m_left;
    double m_stepMs;
    int m_done = 0;
    SteppedWork m_work;
};

class SteppedWorkTest : public ::testing::Test {
protected:
    SteppedWorkTest()
    {
        SteppedWork::setWorkClock([this] { return m_workMs; });
    }

    // Steps done after the start and after each of the next frames, until the work is done.
    std::vector<int> doneByFrame(CountedWork& work)
    {
        std::vector<int> done{work.done()};
        while (work.waiting() && done.size() < 100) {
            m_harness.advanceFrames(1);
            done.push_back(work.done());
        }
        return done;
    }

    StageHarness m_harness;
    double m_workMs = 0;
};

struct PaceCase {
    double stepMs;
    int steps;
    std::vector<int> doneByFrame;
};

class SteppedWorkPace : public SteppedWorkTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(SteppedWorkPace, AsManyStepsAFrameAsFitInTheBudgetAndAtLeastOne)
{
    CountedWork work(m_workMs, GetParam().steps, GetParam().stepMs);
    work.start();
    EXPECT_EQ(doneByFrame(work), GetParam().doneByFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SteppedWorkPace,
    ::testing::Values(PaceCase{2, 10, {4, 8, 10}},     // four steps fill the 8 ms, the first ones at once
                      PaceCase{1, 8, {8}},             // all of it fits at once
                      PaceCase{0, 30, {30}},           // work that costs nothing runs at once
                      PaceCase{5, 4, {1, 2, 3, 4}},    // a second step of 5 ms would go past the budget
                      PaceCase{20, 3, {1, 2, 3}}));    // a step longer than the budget still runs, alone

TEST_F(SteppedWorkTest, AfterALongStepTheFrameStopsBeforeOneThatMightBeAsLong)
{
    std::vector<double> costs = {1, 1, 5, 1, 1, 1, 1, 1};
    std::size_t next = 0;
    std::vector<std::uint64_t> frames;
    ListenerOwner owner;
    SteppedWork work;
    work.start(owner, [&] {
        m_workMs += costs[next++];
        frames.push_back(Clock::instance().frameCount());
        return next < costs.size();
    });
    m_harness.advanceFrames(3);
    // At once: 1, 1, 5 (7 ms; another 5 would pass 8). Then 1 ms steps, each judged by the 5 seen: the fourth
    // starts at 3 + 5 = 8, a fifth would not.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 0, 0, 1, 1, 1, 1, 2}));
}

TEST_F(SteppedWorkTest, WorkStartedLaterInAFrameGetsWhatIsLeftOfItsBudget)
{
    CountedWork first(m_workMs, 3, 2);
    CountedWork second(m_workMs, 10, 1);
    first.start();
    second.start();
    // The first took 6 ms: the second gets two steps (7 + 1 fits, 8 + 1 does not).
    EXPECT_EQ(second.done(), 2);
    m_harness.advanceFrames(1);
    EXPECT_EQ(second.done(), 10);
}

TEST_F(SteppedWorkTest, WorkWhoseOwnerIsGoneStops)
{
    int steps = 0;
    auto owner = std::make_unique<ListenerOwner>();
    SteppedWork work;
    work.start(*owner, [&] {
        ++steps;
        m_workMs += 20;
        return true;
    });
    owner.reset();
    m_harness.advanceFrames(3);
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace qm
