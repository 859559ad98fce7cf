/*
 * Runs steps in batches measured against one frame start that all stepped work shares. start()
 * drops a waiting batch and runs the first one at once; each batch ends with the work done or with
 * the next batch booked in m_next.
 */
#include "core/util/SteppedWork.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace qm {

namespace {

double steadyMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SteppedWork::WorkClock& workClock()
{
    static SteppedWork::WorkClock clock = steadyMs;
    return clock;
}

// When stepped work first ran in the current frame tick, so that later work of the same frame gets only what
// is left of the budget.
struct FrameStart {
    std::uint64_t clockSerial = 0;
    std::uint64_t frame = 0;
    double workMs = 0;
    bool known = false;
};

double frameStartFor(double nowMs)
{
    static FrameStart start;
    const Clock& clock = Clock::instance();
    if (!start.known || start.clockSerial != clock.serial() || start.frame != clock.frameCount())
        start = {clock.serial(), clock.frameCount(), nowMs, true};
    return start.workMs;
}

}  // namespace

void SteppedWork::setWorkClock(WorkClock clock)
{
    workClock() = clock ? std::move(clock) : WorkClock(steadyMs);
}

SteppedWork::WorkClock SteppedWork::stepPerFrameClock()
{
    // Each reading is 8 ms after the last, so a single step already gives at least 8 + 8 > 8 and
    // ends the batch.
    return [reading = 0.0]() mutable { return reading += FRAME_BUDGET_MS; };
}

void SteppedWork::start(const ListenerOwner& owner, Step step)
{
    m_next.cancel();
    m_owner = &owner;
    m_step = std::move(step);
    runBatch();
}

void SteppedWork::runBatch()
{
    double mark = workClock()();
    const double frameStart = frameStartFor(mark);
    while (m_step()) {
        const double now = workClock()();
        m_longestStepMs = std::max(m_longestStepMs, now - mark);
        mark = now;
        // With steps of 3 ms from the frame's start, 3 + 3 = 6 lets a second step run, then 6 + 3
        // = 9 exceeds 8 and the third waits for the next frame.
        if (now - frameStart + m_longestStepMs > FRAME_BUDGET_MS) {
            m_next = Clock::instance().nextFrame(*m_owner, [this] { runBatch(); });
            return;
        }
    }
}

}  // namespace qm
