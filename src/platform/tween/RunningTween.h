#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/TweenProperties.h"
#include "platform/tween/TweenTrack.h"

#include <functional>
#include <memory>
#include <vector>

namespace qm {

class ColorAdjustments;
class DisplayObject;

// One tween of the engine: which properties of which node it still drives, when it starts and ends, and
// the callbacks. Start values are taken when it starts (after its delay), so it moves from wherever the
// node stands then.
class RunningTween {
public:
    struct Timing {
        double startMs;
        double durationMs;
    };

    RunningTween(DisplayObject& target, TweenProperties properties, Ease ease, Timing timing,
                 std::function<void()> onComplete, std::function<void()> onUpdate);

    bool isFor(const DisplayObject& node) const { return m_key == &node && !m_target.expired(); }
    std::shared_ptr<DisplayObject> target() const { return m_target.lock(); }
    bool isOver() const { return m_finished || m_channels == 0; }

    // Stops driving `channels`; with nothing left the tween is over, without its completion.
    void release(unsigned channels) { m_channels &= ~channels; }
    void drop() { m_channels = 0; }

    // Takes the start values now (a tween without delay starts when it is made).
    void start(DisplayObject& node, ColorAdjustments& adjustments);
    // Moves `node` to where the tween stands at nowMs. True when this finished the tween and its completion
    // is due (a tween stopped from its own update callback does not complete).
    bool step(DisplayObject& node, double nowMs, ColorAdjustments& adjustments);
    void complete() const;

private:
    std::weak_ptr<DisplayObject> m_target;
    const DisplayObject* m_key;
    TweenProperties m_properties;
    unsigned m_channels;
    Ease m_ease;
    Timing m_timing;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    std::vector<TweenTrack> m_tracks;
    bool m_started = false;
    bool m_finished = false;
};

}  // namespace qm
