#pragma once

#include "platform/device/Accelerometer.h"
#include "platform/display/ListenerOwner.h"

#include <functional>

namespace qm {

// Turns accelerometer readings into shakes: a reading beyond 1.75 g along any axis is a shake, and after one
// the next is taken only 2 seconds later (those between are dropped, not queued). Listens only when the
// device has an accelerometer.
class ShakeDetector : public ListenerOwner {
public:
    static constexpr double THRESHOLD_G = 1.75;
    static constexpr double LOCK_MS = 2000;

    ShakeDetector(Accelerometer& accelerometer, std::function<void()> onShake);
    ~ShakeDetector() override;
    ShakeDetector(const ShakeDetector&) = delete;
    ShakeDetector& operator=(const ShakeDetector&) = delete;

    bool isShaking() const { return m_isShaking; }

private:
    void update(const Acceleration& reading);

    Accelerometer& m_accelerometer;
    std::function<void()> m_onShake;
    bool m_isShaking = false;
};

}  // namespace qm
