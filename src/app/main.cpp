/*
 * Registers two module makers and hands control to HostApplication::run(), whose result is the
 * exit code. mainModule() builds the program from the start options and the start-up table;
 * deviceShell() builds the shell around a set of desktop services.
 */
#include "app/StartupTable.h"
#include "core/startup/QuillmoorAvatar.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/host/HostApplication.h"
#include "platform/host/ModuleRegistry.h"
#include "platform/host/StartOptions.h"
#include "shell/QuillmoorAvatar_air.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

// The one name the secure store of the device version is opened under.
const std::string SECURE_STORE_NAME = "quillmoor.facebook";

qm::DisplayObjectPtr mainModule(const qm::StartOptions& options)
{
    return qm::QuillmoorAvatar::create({{qm::QuillmoorAvatar::BROWSER, options.browser},
                                        {qm::QuillmoorAvatar::LOCAL_APP_CONFIG, options.localAppConfig}},
                                       qm::StartupTable::entries());
}

// The device version on this desktop: its services, kept for as long as the shell lives.
qm::DisplayObjectPtr deviceShell(const qm::StartOptions& options)
{
    std::string error;
    // An empty option becomes no value at all, so create() can tell a folder that was not given
    // from a path.
    const std::optional<std::string> dataDirectory =
        options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir);
    std::shared_ptr<qm::DesktopDeviceServices> services = qm::DesktopDeviceServices::create(
        {.dataDirectory = dataDirectory, .pictureFolder = std::nullopt, .secureStoreName = SECURE_STORE_NAME}, error);
    // An error is reported but does not stop the start here: the shell is built from what create()
    // returned.
    if (!error.empty()) std::cerr << "quillmoor: " << error << "\n";
    // Taken while services still holds the object; the next line moves that pointer into the
    // shell.
    const qm::DeviceServices reached = services->services();
    return std::make_shared<qm::QuillmoorAvatar_air>(reached, options, std::move(services));
}

}  // namespace

int main(int argc, char** argv)
{
    qm::ModuleRegistry::add(qm::HostApplication::MAIN_MODULE, mainModule);
    qm::ModuleRegistry::add(qm::HostApplication::DEVICE_SHELL, deviceShell);
    return qm::HostApplication::run(argc, argv);
}
