#pragma once

#include <functional>

namespace qm {

// One reading of the accelerometer, in units of g along each axis (gravity alone gives about 1).
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The device's accelerometer: whether there is one, and its readings at the device's own rate.
class Accelerometer {
public:
    using Listener = std::function<void(const Acceleration&)>;

    virtual ~Accelerometer() = default;
    virtual bool isSupported() const = 0;
    // The one receiver of the readings; an empty listener stops them.
    virtual void setListener(Listener listener) = 0;
};

}  // namespace qm
