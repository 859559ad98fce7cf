#pragma once

namespace qm {

// Timings shared by several components, so their fades stay in step.
struct Constants {
    // Seconds a button's roll-out look takes to fade, and the chapter menu's roll-over and roll-out.
    static constexpr double BTN_OVER_TIME = 0.2;
};

}  // namespace qm
