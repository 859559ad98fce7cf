/*
 * Runs queues of delayed calls on a clock that the test moves by hand, and compares a log of what
 * ran and when. Recorder and the completion handlers write to the same log, so one comparison
 * covers order, time and completion. Waits are given in seconds and the clock counts milliseconds.
 * A call without a wait runs in the same moment as the one before it, and so inside start() when
 * it is at the head.
 */
#include "core/util/Sequence.h"

#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// Records each call with the time it ran.
class Recorder : public ListenerOwner {
public:
    // The log is held by reference and must outlive the recorder. Being a ListenerOwner is what
    // lets a sequence notice that its target has gone.
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void first() { record("first"); }
    void second() { record("second"); }
    void third() { record("third"); }

private:
    void record(const std::string& name)
    {
        m_log.push_back(name + "@" + std::to_string(static_cast<int>(Clock::instance().now())));
    }
    std::vector<std::string>& m_log;
};

class SequenceTest : public ::testing::Test {
protected:
    // Puts the clock back to 0, which the times written in the logs count from.
    void SetUp() override { Clock::reset(); }
    void TearDown() override { Clock::reset(); }

    static void advance(double ms) { Clock::instance().advance(ms); }
    // A sequence that logs its completion notice and its completion callback.
    std::unique_ptr<Sequence> makeSequence()
    {
        auto sequence = std::make_unique<Sequence>([this] { m_log.push_back("callback"); });
        // Notice and callback log different words, because their order is checked too: the event
        // comes first.
        sequence->addEventListener(Event::COMPLETE, m_listener, "log", [this](Event&) { m_log.push_back("complete"); });
        return sequence;
    }

    std::vector<std::string> m_log;
    // Bound to m_log, so it has to stay declared after it.
    Recorder m_recorder{m_log};
    ListenerOwner m_listener;
};

TEST_F(SequenceTest, RunsEachCallAfterItsWaitThenCompletes)
{
    auto sequence = makeSequence();
    sequence->add(&m_recorder, &Recorder::first);
    sequence->add(&m_recorder, &Recorder::second, 0.5);
    sequence->add(&m_recorder, &Recorder::third);
    sequence->add(&m_recorder, &Recorder::first, 0.25);

    sequence->start();
    EXPECT_EQ(m_log, std::vector<std::string>{"first@0"});
    // One millisecond short of the 0.5 s wait, so nothing new may run yet.
    advance(499);
    EXPECT_EQ(m_log.size(), 1u);
    advance(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first@0", "second@500", "third@500"}));
    // The 0.25 s count from the call before, at 500, which gives 750. Completion follows in the
    // same advance.
    advance(250);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first@0", "second@500", "third@500", "first@750", "complete",
                                               "callback"}));
    EXPECT_FALSE(sequence->isRunning());
    // Calls leave the queue as they run, so a finished sequence is empty.
    EXPECT_EQ(sequence->size(), 0);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesAtOnce)
{
    auto sequence = makeSequence();
    sequence->start();
    EXPECT_EQ(m_log, (std::vector<std::string>{"complete", "callback"}));
}

TEST_F(SequenceTest, StopCancelsTheWaitAndAStartBeginsWithTheHeadAgain)
{
    auto sequence = makeSequence();
    sequence->add(&m_recorder, &Recorder::first, 0.1);
    sequence->add(&m_recorder, &Recorder::second, 0.1);
    sequence->start();
    advance(50);
    sequence->stop();
    // Far beyond both waits: a timer that survived stop() would show up in the log. The waiting
    // head has not left the queue, hence the size of 2.
    advance(1000);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(sequence->size(), 2);

    sequence->start();
    // The head waits its full 100 ms again from 1050 and runs at 1150; the 50 ms spent before the
    // stop do not count.
    advance(100);
    EXPECT_EQ(m_log, std::vector<std::string>{"first@1150"});
}

// Stops the sequence it belongs to from inside its call.
class Stopper : public ListenerOwner {
public:
    // Not owned; the test sets it before the sequence can reach stopIt.
    Sequence* sequence = nullptr;
    void stopIt() { sequence->stop(); }
};

TEST_F(SequenceTest, ACallThatStopsTheSequenceLeavesTheRestQueued)
{
    auto sequence = makeSequence();
    Stopper stopper;
    stopper.sequence = sequence.get();
    sequence->add(&m_recorder, &Recorder::first);
    sequence->add(&stopper, &Stopper::stopIt);
    sequence->add(&m_recorder, &Recorder::second);

    sequence->start();
    advance(1000);
    EXPECT_EQ(m_log, std::vector<std::string>{"first@0"});
    // The stopping call itself has been taken off the queue, so a restart goes on with second
    // instead of stopping again. No completion was logged either.
    EXPECT_EQ(sequence->size(), 1);

    sequence->start();
    EXPECT_EQ(m_log, (std::vector<std::string>{"first@0", "second@1000", "complete", "callback"}));
}

TEST_F(SequenceTest, ACallOfAnObjectThatHasGoneIsSkipped)
{
    auto sequence = makeSequence();
    auto gone = std::make_unique<Recorder>(m_log);
    sequence->add(gone.get(), &Recorder::first, 0.1);
    sequence->add(&m_recorder, &Recorder::second);
    sequence->start();
    // Destroyed while its call is waiting. The 100 ms still pass before the next call, so second
    // runs at 100 and not at 0.
    gone.reset();

    advance(100);
    EXPECT_EQ(m_log, (std::vector<std::string>{"second@100", "complete", "callback"}));
}

TEST_F(SequenceTest, APendingWaitEndsWithTheSequence)
{
    auto sequence = makeSequence();
    sequence->add(&m_recorder, &Recorder::first, 0.1);
    sequence->start();
    // The recorder is still alive, so the end of the sequence alone has to cancel the wait.
    sequence.reset();

    advance(1000);
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
}  // namespace qm
