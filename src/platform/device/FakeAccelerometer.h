#pragma once

#include "platform/device/Accelerometer.h"

namespace qm {

// An accelerometer for tests, present or not, whose readings the test plays.
class FakeAccelerometer : public Accelerometer {
public:
    explicit FakeAccelerometer(bool supported = true) : m_supported(supported) {}

    bool isSupported() const override { return m_supported; }
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    bool isListenedTo() const { return static_cast<bool>(m_listener); }
    // Hands the reading to the listener, as the device would.
    void play(const Acceleration& reading) const;

private:
    bool m_supported;
    Listener m_listener;
};

}  // namespace qm
