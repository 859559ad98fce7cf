#pragma once

#include "platform/tween/TweenProperties.h"

#include <functional>
#include <vector>

namespace qm {

class ColorAdjustments;
class DisplayObject;

// One property of a running tween, bound to its start and goal: apply(node, s) puts the property at fraction
// s of the way (s comes from the easing, so it may leave 0..1).
class TweenTrack {
public:
    using Apply = std::function<void(DisplayObject& node, double s)>;

    TweenTrack(unsigned channel, Apply apply) : m_channel(channel), m_apply(std::move(apply)) {}

    unsigned channel() const { return m_channel; }
    void apply(DisplayObject& node, double s) const { m_apply(node, s); }

    // Starts the properties of `channels`: takes the node's present values as the start (and shows the node
    // when it fades in with visibility).
    static std::vector<TweenTrack> start(DisplayObject& node, const TweenProperties& properties, unsigned channels,
                                         ColorAdjustments& adjustments);

private:
    unsigned m_channel;
    Apply m_apply;
};

}  // namespace qm
