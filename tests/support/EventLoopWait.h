#pragma once

#include <functional>

namespace qm {

// Lets the Qt event loop run (the network, the local test site) while the virtual clock moves on one frame
// at a time, until a condition holds. Gives up after a time-out, so a broken test fails instead of hanging.
class EventLoopWait {
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;

    // True when `done` came to hold in time.
    static bool until(const std::function<bool()>& done, int timeoutMs = DEFAULT_TIMEOUT_MS);
    // Runs the loop and the clock for the given number of frames, for things that must not happen.
    static void frames(int count);
};

}  // namespace qm
