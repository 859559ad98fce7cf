#pragma once

namespace qm {

class Accelerometer;
class CameraRoll;
class DeviceSaveFile;
class HardwareKeys;
class PrivateStorage;
class SecureStore;

// The device's own services as the device shell reaches them; whoever made them keeps them alive.
struct DeviceServices {
    PrivateStorage* storage = nullptr;
    DeviceSaveFile* saveFile = nullptr;
    Accelerometer* accelerometer = nullptr;
    HardwareKeys* hardwareKeys = nullptr;
    CameraRoll* cameraRoll = nullptr;
    SecureStore* secureStore = nullptr;
};

}  // namespace qm
