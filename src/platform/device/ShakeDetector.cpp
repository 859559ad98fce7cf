/*
 * Listens to the accelerometer from construction to destruction and calls onShake for the first
 * strong reading, then ignores readings until a timer lifts the lock.
 */
#include "platform/device/ShakeDetector.h"

#include "platform/time/Clock.h"

#include <cmath>

namespace qm {

ShakeDetector::ShakeDetector(Accelerometer& accelerometer, std::function<void()> onShake)
    : m_accelerometer(accelerometer), m_onShake(std::move(onShake))
{
    if (m_accelerometer.isSupported()) {
        m_accelerometer.setListener([this](const Acceleration& reading) { update(reading); });
    }
}

ShakeDetector::~ShakeDetector()
{
    // The listener holds `this`, so it must not outlast the detector.
    if (m_accelerometer.isSupported()) m_accelerometer.setListener({});
}

void ShakeDetector::update(const Acceleration& reading)
{
    // Axes are judged singly: 1.5 g on both x and y is no shake.
    const bool shake = std::abs(reading.x) > THRESHOLD_G || std::abs(reading.y) > THRESHOLD_G ||
                       std::abs(reading.z) > THRESHOLD_G;
    if (!shake || m_isShaking) return;
    m_isShaking = true;
    Clock::instance().callLater(*this, LOCK_MS, [this] { m_isShaking = false; });
    m_onShake();
}

}  // namespace qm
