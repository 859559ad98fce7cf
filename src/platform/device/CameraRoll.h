#pragma once

#include <functional>

namespace qm {

class BitmapData;

// The device's camera roll: whether it takes pictures from the application, and adding one, answered later
// (never inside the call) with whether it was saved. Each request answers on its own.
class CameraRoll {
public:
    using Done = std::function<void(bool saved)>;

    virtual ~CameraRoll() = default;
    virtual bool supportsAddBitmap() const = 0;
    virtual void addBitmap(const BitmapData& picture, Done done) = 0;
};

}  // namespace qm
