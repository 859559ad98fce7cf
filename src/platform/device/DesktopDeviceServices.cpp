/*
 * Builds and owns the desktop's device services and lends them out as plain pointers. create opens
 * the private storage first because the save file lives in its folder; without storage both stay
 * null while the other services are still made. The pointers from services must not be used after
 * this object is gone, and storage and saveFile can be null.
 */
#include "platform/device/DesktopDeviceServices.h"

#include "platform/device/DesktopAccelerometer.h"
#include "platform/device/DesktopCameraRoll.h"
#include "platform/device/DesktopHardwareKeys.h"
#include "platform/device/DesktopPrivateStorage.h"
#include "platform/device/DesktopSaveFile.h"
#include "platform/device/KeychainSecureStore.h"

namespace qm {

std::unique_ptr<DesktopDeviceServices> DesktopDeviceServices::create(const Options& options, std::string& error)
{
    std::unique_ptr<DesktopDeviceServices> made(new DesktopDeviceServices);
    // create returns an object even when this fails, so the caller learns of it from error or from
    // a null storage.
    made->m_storage = DesktopPrivateStorage::open(options.dataDirectory, error);
    if (made->m_storage) made->m_saveFile = std::make_unique<DesktopSaveFile>(made->m_storage->folder());
    made->m_accelerometer = std::make_unique<DesktopAccelerometer>();
    made->m_hardwareKeys = std::make_unique<DesktopHardwareKeys>();
    made->m_cameraRoll = std::make_unique<DesktopCameraRoll>(options.pictureFolder);
    made->m_secureStore = std::make_unique<KeychainSecureStore>(options.secureStoreName);
    return made;
}

DesktopDeviceServices::~DesktopDeviceServices() = default;

DeviceServices DesktopDeviceServices::services() const
{
    return {.storage = m_storage.get(),
            .saveFile = m_saveFile.get(),
            .accelerometer = m_accelerometer.get(),
            .hardwareKeys = m_hardwareKeys.get(),
            .cameraRoll = m_cameraRoll.get(),
            .secureStore = m_secureStore.get()};
}

}  // namespace qm
