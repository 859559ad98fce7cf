#pragma once

#include "platform/device/DeviceServices.h"
#include "platform/device/FakeAccelerometer.h"
#include "platform/device/FakeCameraRoll.h"
#include "platform/device/FakeHardwareKeys.h"
#include "platform/device/FakePrivateStorage.h"
#include "platform/device/FakeSaveFile.h"
#include "platform/device/MemorySecureStore.h"

namespace qm {

// Every device service as a fake the test drives: a device with an accelerometer and a camera roll that takes
// pictures, unless the test says otherwise.
struct FakeDeviceServices {
    explicit FakeDeviceServices(bool hasAccelerometer = true, bool cameraRollTakesPictures = true)
        : accelerometer(hasAccelerometer), cameraRoll(cameraRollTakesPictures)
    {
    }

    DeviceServices services()
    {
        return {.storage = &storage,
                .saveFile = &saveFile,
                .accelerometer = &accelerometer,
                .hardwareKeys = &hardwareKeys,
                .cameraRoll = &cameraRoll,
                .secureStore = &secureStore};
    }

    FakePrivateStorage storage;
    FakeSaveFile saveFile;
    FakeAccelerometer accelerometer;
    FakeHardwareKeys hardwareKeys;
    FakeCameraRoll cameraRoll;
    MemorySecureStore secureStore;
};

}  // namespace qm
