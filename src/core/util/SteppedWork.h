#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <functional>

namespace qm {

// Long work cut into steps (the catalogue parse, the picker's pages): as many steps run in a frame as fit in
// the frame's budget of work time, the rest on later frame ticks, so the progress text still redraws and no
// frame grows long, without a frame taken for every step. Every frame runs at least one step. The budget is
// shared by all stepped work of a frame, and the work time comes from a clock that tests replace.
class SteppedWork {
public:
    static constexpr double FRAME_BUDGET_MS = 8;
    // Does one step; false once the work is done.
    using Step = std::function<bool()>;
    // Milliseconds of work time, from any origin.
    using WorkClock = std::function<double()>;

    // Runs steps at once while the budget lasts and goes on at the next frame tick, until a step says it is
    // done. `owner` is the one that holds this object: when it is gone, the work stops.
    void start(const ListenerOwner& owner, Step step);
    bool isWaiting() const { return m_next.isPending(); }

    // None: the machine's steady clock.
    static void setWorkClock(WorkClock clock);
    // A work clock on which every step seems to fill the budget, so that work takes a frame a step whatever the
    // speed of the machine (tests, and measuring the cost of single steps).
    static WorkClock stepPerFrameClock();

private:
    void runBatch();

    const ListenerOwner* m_owner = nullptr;
    Step m_step;
    // The longest step so far, to judge whether one more still fits.
    double m_longestStepMs = 0;
    ScheduledCall m_next;
};

}  // namespace qm
