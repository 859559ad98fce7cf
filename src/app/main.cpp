#include "core/model/Model.h"
#include "core/startup/QuillmoorAvatar.h"
#include "platform/host/HostApplication.h"
#include "platform/host/ModuleRegistry.h"
#include "platform/host/StartOptions.h"

namespace {

qm::DisplayObjectPtr mainModule(const qm::StartOptions& options, const std::string& browser)
{
    return qm::QuillmoorAvatar::create({{qm::QuillmoorAvatar::BROWSER, browser},
                                        {qm::QuillmoorAvatar::LOCAL_APP_CONFIG, options.localAppConfig}});
}

}  // namespace

int main(int argc, char** argv)
{
    qm::ModuleRegistry::add(qm::HostApplication::MAIN_MODULE,
                            [](const qm::StartOptions& options) { return mainModule(options, options.browser); });
    // Until the device shell exists, the phone version starts the main module itself, as the shell would.
    qm::ModuleRegistry::add(qm::HostApplication::DEVICE_SHELL, [](const qm::StartOptions& options) {
        return mainModule(options, qm::Model::MOBILE_APP);
    });
    return qm::HostApplication::run(argc, argv);
}
