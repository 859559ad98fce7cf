#pragma once

#include "platform/display/ListenerOwner.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qm {

class ClockState;

// Handle of a scheduled call; cancelling an expired or finished handle does nothing.
class ScheduledCall {
public:
    ScheduledCall() = default;
    void cancel();
    bool isPending() const;

private:
    friend class Clock;
    friend class ClockState;
    ScheduledCall(std::shared_ptr<bool> pending, std::weak_ptr<const void> ownerLife)
        : m_pending(std::move(pending)), m_ownerLife(std::move(ownerLife)) {}
    std::shared_ptr<bool> m_pending;
    std::weak_ptr<const void> m_ownerLife;
};

// The one clock of the program: frame ticks at 60 per second, one-shot next-frame calls, delayed calls and
// repeating timers that do not drift. Time only moves when the driver advances it: the window host feeds it
// real time, tests advance it by hand. Inside one advance, work runs in time order; within a frame: due
// timers and delayed calls in time order, then tweens, then frame listeners, then rendering. Every
// registration names an owner; once the owner is gone the call is skipped.
class Clock {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double FRAME_MS = 1000.0 / FRAMES_PER_SECOND;

    // The program's clock; reset() gives a fresh one at time 0 (tests).
    static Clock& instance();
    static void reset();

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Milliseconds since the clock started.
    double now() const;
    // Frame ticks run so far; frame k is due at k * FRAME_MS, and inside a frame this is k.
    std::uint64_t frameCount() const;
    // Tells clocks apart across reset(), for those who attach to the current one.
    std::uint64_t serial() const;

    // Once, delayMs from now (negative counts as 0). Never runs inside the call that schedules it; when
    // scheduled from a callback, runs later in the same advance if it is already due.
    ScheduledCall callLater(const ListenerOwner& owner, double delayMs, std::function<void()> call);
    // Once, on the next frame tick that has not started yet.
    ScheduledCall nextFrame(const ListenerOwner& owner, std::function<void()> call);
    // Calls every periodMs, at start + k * periodMs; `repeatCount` 0 repeats until cancelled. The argument is
    // the number of ticks so far (from 1). A period that is not above 0 schedules nothing (it would never end).
    ScheduledCall every(const ListenerOwner& owner, double periodMs, int repeatCount,
                        std::function<void(int tick)> call);
    // Runs on every frame tick until cancelled, from the next frame tick that has not started yet.
    ScheduledCall onFrame(const ListenerOwner& owner, std::function<void()> call);

    // Hooks of the frame: the tween engine steps after timers, rendering runs last.
    void setTweenStep(std::function<void(double nowMs)> step);
    void setRenderStep(std::function<void()> step);

    // Moves time forward, running everything that falls due, in order. Called from inside a callback of
    // this clock it does nothing: time cannot jump while a step of it runs.
    void advance(double ms);
    // Moves time to the n-th next frame tick, running it and everything due before it.
    void advanceFrames(int frames);
    bool isAdvancing() const;

private:
    std::unique_ptr<ClockState> m_state;
};

}  // namespace qm
