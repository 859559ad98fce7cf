#pragma once

#include "platform/tween/Easing.h"

namespace qm {

// What the chapter menu asks of the bar it lies in: dimming everything under the bar's buttons while the
// menu is open on the phone layouts.
class ScrimDimmer {
public:
    virtual ~ScrimDimmer() = default;

    virtual void showScrimBG(double seconds, Ease ease) = 0;
    virtual void hideScrimBG(double seconds, Ease ease) = 0;
};

}  // namespace qm
