#pragma once

#include "core/util/TweenEase.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <functional>

namespace qm {

// Drives one numeric property from its value to a goal, one tick at a time at a fixed tick rate, along an
// easing curve. Used where an owner must shift a running move sideways (startVal) while it runs, which the
// platform's tween engine does not offer. The ticks stop when the Tween goes, so it lives as a member of its
// owner; the property accessors must stay valid as long as the Tween does.
class Tween : public ListenerOwner {
public:
    static constexpr int DEFAULT_TICKS_PER_SECOND = 33;

    using Reader = std::function<double()>;
    using Writer = std::function<void(double)>;

    Tween(Reader read, Writer write, int ticksPerSecond = DEFAULT_TICKS_PER_SECOND);
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Starts a fresh leg from the property's current value to `end` over `seconds` (a negative time counts as
    // 0), dropping a running leg without its callback. The callback runs once the property is on the goal.
    void gotoValue(double end, double seconds, TweenEase ease = TweenEase::EaseInOut, double severity = 2,
                   std::function<void()> callback = {});
    // Halts the leg where the property stands; its callback never runs.
    void stop();

    // The start of the current leg. Moving it by d while the leg runs moves the rest of the leg, and its end,
    // by d (the owner moves the property by d itself).
    double startVal() const { return m_startVal; }
    void setStartVal(double value) { m_startVal = value; }

    // Ticks a leg of `seconds` takes: the whole part of seconds x rate + 1, so even 0 s takes one tick.
    static int ticksFor(double seconds, int ticksPerSecond);

private:
    void tick();
    void complete();

    Reader m_read;
    Writer m_write;
    int m_ticksPerSecond;
    double m_startVal = 0;
    double m_displacement = 0;
    TweenEase m_ease = TweenEase::EaseInOut;
    double m_severity = 2;
    int m_tick = 0;
    int m_ticks = 0;
    std::function<void()> m_callback;
    ScheduledCall m_timer;
};

}  // namespace qm
