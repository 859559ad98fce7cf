/*
 * Simulates time for timers, frame listeners and the two frame hooks. Registrations go into
 * ClockState, timers into a queue ordered by due time and listeners into a list, and run only
 * while advanceTo moves time towards its target, alternating between due timers and frames. Each
 * registration shares a pending flag with its ScheduledCall and watches its owner through a weak
 * pointer, so cancelling or losing the owner takes effect when the entry next comes up, without
 * searching the queue. The advancing flag keeps callbacks from starting a nested advance.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <cassert>
#include <queue>
#include <vector>

namespace qm {

namespace {

// Times closer than this count as the same instant, so sums of frame lengths still meet their frame.
constexpr double TIME_EPSILON_MS = 1e-6;

// Computed from the frame number rather than summed, so rounding does not build up: frame 3 is due
// at 50 ms.
double frameTime(std::uint64_t frame)
{
    return static_cast<double>(frame) * 1000.0 / Clock::FRAMES_PER_SECOND;
}

std::uint64_t nextSerial()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

// A delayed call or a repeating timer: tick k is due at start + k * period.
struct TimedTask {
    std::weak_ptr<const void> ownerLife;
    // Shared with the ScheduledCall handle, which clears it to cancel.
    std::shared_ptr<bool> pending;
    std::function<void(int)> call;
    double start = 0;
    double period = 0;
    // 0 repeats without end.
    int repeatCount = 1;
    // Ticks already started; the running one is included.
    int ticks = 0;

    double dueOfTick(int tick) const { return start + tick * period; }
    bool isLive() const { return *pending && !ownerLife.expired(); }
    bool hasMoreTicks() const { return repeatCount == 0 || ticks < repeatCount; }
};

struct QueueEntry {
    double due;
    std::uint64_t order;
    std::shared_ptr<TimedTask> task;
};

// Earliest first; equal times in the order they were queued.
struct LaterFirst {
    // std::priority_queue keeps its greatest element on top, hence the reversed comparison. Times
    // are compared exactly, since a tolerance would break the strict ordering the queue requires.
    bool operator()(const QueueEntry& a, const QueueEntry& b) const
    {
        if (a.due != b.due) return a.due > b.due;
        return a.order > b.order;
    }
};

struct FrameListener {
    std::weak_ptr<const void> ownerLife;
    std::shared_ptr<bool> pending;
    std::function<void()> call;
    // Needed beside the fixed count in runFrameListeners: a listener added by the tween step is
    // already in the list when that count is taken, yet must wait for the next frame.
    std::uint64_t firstFrame;
    bool repeating;

    bool isLive() const { return *pending && !ownerLife.expired(); }
};

// Clears the advancing flag however the advance ends.
class AdvanceGuard {
public:
    explicit AdvanceGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~AdvanceGuard() { m_flag = false; }
    AdvanceGuard(const AdvanceGuard&) = delete;
    AdvanceGuard& operator=(const AdvanceGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

class ClockState {
public:
    double now = 0;
    std::uint64_t frames = 0;
    std::uint64_t serial = nextSerial();
    std::uint64_t queuedCount = 0;
    bool advancing = false;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, LaterFirst> timers;
    std::vector<std::shared_ptr<FrameListener>> frameListeners;
    std::function<void(double)> tweenStep;
    std::function<void()> renderStep;

    // Queues the task's next tick at its absolute due time, so a late tick does not delay those
    // after it.
    void enqueue(const std::shared_ptr<TimedTask>& task)
    {
        timers.push({task->dueOfTick(task->ticks + 1), queuedCount++, task});
    }

    ScheduledCall addFrameListener(const ListenerOwner& owner, std::function<void()> call, bool repeating);
    void advanceTo(double target);
    bool runDueTimer(double limit);
    void runFrame();
    void runFrameListeners();
};

ScheduledCall ClockState::addFrameListener(const ListenerOwner& owner, std::function<void()> call, bool repeating)
{
    auto pending = std::make_shared<bool>(true);
    // frames already counts a frame in progress, so a listener added during a frame starts with the next one.
    frameListeners.push_back(std::make_shared<FrameListener>(
        FrameListener{owner.lifeToken(), pending, std::move(call), frames + 1, repeating}));
    return ScheduledCall(pending, owner.lifeToken());
}

// Timers are looked up again after each callback, so one scheduled by a callback still runs in
// this advance if it is due. Advancing from 0 to 20 runs timers up to 16.67, then frame 1, then
// timers up to 20.
void ClockState::advanceTo(double target)
{
    AdvanceGuard guard(advancing);
    for (;;) {
        const double nextFrame = frameTime(frames + 1);
        if (runDueTimer(std::min(nextFrame, target))) continue;
        if (nextFrame > target + TIME_EPSILON_MS) break;
        // A timer taken within the tolerance may lie slightly past the frame, and time must not
        // step back.
        now = std::max(now, nextFrame);
        runFrame();
    }
    now = std::max(now, target);
}

// Runs the earliest timer tick due by `limit`, if there is one; a timer due at a frame's time runs before it.
bool ClockState::runDueTimer(double limit)
{
    if (timers.empty() || timers.top().due > limit + TIME_EPSILON_MS) return false;
    // This copy keeps the task, and the function being run, alive after the pop.
    QueueEntry entry = timers.top();
    timers.pop();
    TimedTask& task = *entry.task;
    if (!task.isLive()) {
        *task.pending = false;
        // Dropping a dead entry counts as progress, so the caller goes on to the timers behind it.
        return true;
    }
    now = std::max(now, entry.due);
    const int tick = ++task.ticks;
    // Settled before the call: a repeating timer can then be cancelled from its own callback, and
    // a finished one already reads as not pending there.
    if (task.hasMoreTicks())
        enqueue(entry.task);
    else
        *task.pending = false;
    task.call(tick);
    return true;
}

void ClockState::runFrame()
{
    // Counted first, so the hooks and listeners see the number of the frame they run in.
    ++frames;
    if (tweenStep) tweenStep(now);
    runFrameListeners();
    if (renderStep) renderStep();
}

void ClockState::runFrameListeners()
{
    // Listeners added while this runs are appended and start on a later frame, so the count is fixed here.
    const std::size_t count = frameListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Holds its own reference because the call may add listeners and reallocate the vector.
        const std::shared_ptr<FrameListener> listener = frameListeners[i];
        if (listener->firstFrame > frames || !listener->isLive()) continue;
        if (!listener->repeating) *listener->pending = false;
        listener->call();
    }
    // Removal waits until the loop is over, as erasing earlier would shift the indices.
    std::erase_if(frameListeners, [](const std::shared_ptr<FrameListener>& l) { return !l->isLive(); });
}

void ScheduledCall::cancel()
{
    if (m_pending) *m_pending = false;
}

bool ScheduledCall::isPending() const
{
    return m_pending && *m_pending && !m_ownerLife.expired();
}

namespace {

std::unique_ptr<Clock>& instanceSlot()
{
    static std::unique_ptr<Clock> slot;
    return slot;
}

}  // namespace

Clock& Clock::instance()
{
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Clock>();
    return *slot;
}

// Destroys the previous clock with its registrations, so references from instance() must not be
// kept across it. Inside a callback this would destroy the state that is still running.
void Clock::reset()
{
    assert(!(instanceSlot() && instanceSlot()->isAdvancing()));
    instanceSlot() = std::make_unique<Clock>();
}

Clock::Clock() : m_state(std::make_unique<ClockState>()) {}

// Defaulted here, where ClockState is complete, as the unique_ptr needs to delete it.
Clock::~Clock() = default;

double Clock::now() const
{
    return m_state->now;
}

std::uint64_t Clock::frameCount() const
{
    return m_state->frames;
}

std::uint64_t Clock::serial() const
{
    return m_state->serial;
}

ScheduledCall Clock::callLater(const ListenerOwner& owner, double delayMs, std::function<void()> call)
{
    auto task = std::make_shared<TimedTask>();
    task->ownerLife = owner.lifeToken();
    task->pending = std::make_shared<bool>(true);
    task->call = [call = std::move(call)](int) { call(); };
    task->start = m_state->now;
    // A delayed call is a timer with a single tick, so its delay serves as the period.
    task->period = std::max(0.0, delayMs);
    m_state->enqueue(task);
    return ScheduledCall(task->pending, task->ownerLife);
}

ScheduledCall Clock::nextFrame(const ListenerOwner& owner, std::function<void()> call)
{
    return m_state->addFrameListener(owner, std::move(call), false);
}

ScheduledCall Clock::every(const ListenerOwner& owner, double periodMs, int repeatCount,
                           std::function<void(int tick)> call)
{
    // Written as a negation so that NaN is refused too; the empty handle returned is never
    // pending.
    if (!(periodMs > 0) || repeatCount < 0) return {};
    auto task = std::make_shared<TimedTask>();
    task->ownerLife = owner.lifeToken();
    task->pending = std::make_shared<bool>(true);
    task->call = std::move(call);
    task->start = m_state->now;
    task->period = periodMs;
    task->repeatCount = repeatCount;
    m_state->enqueue(task);
    return ScheduledCall(task->pending, task->ownerLife);
}

ScheduledCall Clock::onFrame(const ListenerOwner& owner, std::function<void()> call)
{
    return m_state->addFrameListener(owner, std::move(call), true);
}

void Clock::setTweenStep(std::function<void(double nowMs)> step)
{
    m_state->tweenStep = std::move(step);
}

void Clock::setRenderStep(std::function<void()> step)
{
    m_state->renderStep = std::move(step);
}

// A negative step counts as 0, and a step of 0 still runs calls that are already due.
void Clock::advance(double ms)
{
    if (m_state->advancing) return;
    m_state->advanceTo(m_state->now + std::max(0.0, ms));
}

void Clock::advanceFrames(int frames)
{
    if (m_state->advancing || frames <= 0) return;
    // Counts from the last frame, not from now: at 20 ms, after frame 1, one more frame moves time
    // to 33.33.
    m_state->advanceTo(frameTime(m_state->frames + static_cast<std::uint64_t>(frames)));
}

bool Clock::isAdvancing() const
{
    return m_state->advancing;
}

}  // namespace qm
