#pragma once

#include "platform/device/Accelerometer.h"

#include <memory>

class QAccelerometer;

namespace qm {

class ApplicationEventFilter;

// The accelerometer of a desktop: the machine's own sensor where it has one (a real one, not a stand-in
// that plays made-up readings), and on any desktop the shake key, F8, which plays one reading of a shake.
// So the desktop always counts as having an accelerometer.
class DesktopAccelerometer : public Accelerometer {
public:
    static constexpr double SHAKE_KEY_G = 2.5;

    DesktopAccelerometer();
    ~DesktopAccelerometer() override;

    bool isSupported() const override { return true; }
    void setListener(Listener listener) override;

private:
    void startSensor();
    void deliver(const Acceleration& reading) const;

    Listener m_listener;
    std::unique_ptr<QAccelerometer> m_sensor;
    std::unique_ptr<ApplicationEventFilter> m_shakeKey;
};

}  // namespace qm
