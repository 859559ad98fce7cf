#pragma once

#include "platform/device/DeviceServices.h"

#include <memory>
#include <optional>
#include <string>

namespace qm {

class DesktopAccelerometer;
class DesktopCameraRoll;
class DesktopHardwareKeys;
class DesktopPrivateStorage;
class DesktopSaveFile;
class KeychainSecureStore;

// The device services of a desktop run, made once at start and kept for the run.
class DesktopDeviceServices {
public:
    struct Options {
        // The private storage folder chosen on the command line; none for the variable or the default.
        std::optional<std::string> dataDirectory;
        // The camera roll's folder instead of the one in Pictures.
        std::optional<std::string> pictureFolder;
        std::string secureStoreName;
    };

    // Made whole but for the private storage and the save file when that folder cannot be made (`error` then
    // says why), so that the program runs without its device gallery.
    static std::unique_ptr<DesktopDeviceServices> create(const Options& options, std::string& error);
    ~DesktopDeviceServices();

    DeviceServices services() const;

private:
    DesktopDeviceServices() = default;

    std::unique_ptr<DesktopPrivateStorage> m_storage;
    std::unique_ptr<DesktopSaveFile> m_saveFile;
    std::unique_ptr<DesktopAccelerometer> m_accelerometer;
    std::unique_ptr<DesktopHardwareKeys> m_hardwareKeys;
    std::unique_ptr<DesktopCameraRoll> m_cameraRoll;
    std::unique_ptr<KeychainSecureStore> m_secureStore;
};

}  // namespace qm
