#pragma once

#include "platform/time/Clock.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenProperties.h"

#include <functional>
#include <memory>

namespace qm {

class DisplayObject;
class TweenerState;

// The program's tween engine: moves properties of display objects over time, one step per frame of the
// clock (after its timers, before frame listeners). A new tween of a property takes over that property from
// the tweens running on the object: they stop driving it, and one left with nothing to drive ends without
// its completion. Tweens of objects that have gone away are dropped.
class Tweener {
public:
    // The engine of the current clock; after Clock::reset() a fresh engine is made for the fresh clock.
    static Tweener& instance();
    // Drops every tween and delayed call of the engine (tests).
    static void reset();

    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Moves `target` from its values when the tween starts, `delaySeconds` from now, to `properties` over
    // `seconds` along `ease`; onUpdate runs after every step, onComplete once the goal is reached. Without
    // duration and delay the goal is set here and now and onComplete runs before this returns. Negative
    // times count as 0. A timed tween needs a target owned by a shared pointer (tree nodes are); for any
    // other target it is refused (nothing happens) because its end could not be noticed.
    void to(DisplayObject& target, double seconds, TweenProperties properties, Ease ease = ease::linear,
            double delaySeconds = 0, std::function<void()> onComplete = {}, std::function<void()> onUpdate = {});
    // Stops what the object's tweens drive on `channels` (TweenProperties::Channel bits), without completions.
    void killTweensOf(const DisplayObject& target, unsigned channels = TweenProperties::ALL);
    // Whether a tween of the object is running or waiting for its delay.
    bool isTweening(const DisplayObject& target) const;

    // Calls `call` after `seconds`, on the clock's own time; cancelled by the handle, by reset() and, in the
    // second form, by the owner's death.
    ScheduledCall delayedCall(double seconds, std::function<void()> call);
    ScheduledCall delayedCall(const ListenerOwner& owner, double seconds, std::function<void()> call);

private:
    Tweener();

    std::shared_ptr<TweenerState> m_state;
};

}  // namespace qm
