#pragma once

namespace qm {

class DisplayObjectContainer;

// The button frame art (children `border`, `grad` and `bg`) sized to a frame: the border takes the frame's size,
// the inner parts are a little narrower and lower, so the border shows round them.
class FrameArt {
public:
    static constexpr double INSET = 4;

    static void fit(const DisplayObjectContainer& art, double width, double height);
};

}  // namespace qm
