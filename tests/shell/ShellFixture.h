#pragma once

#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "platform/device/FakeDeviceServices.h"
#include "platform/device/WebView.h"
#include "platform/display/Sprite.h"
#include "platform/host/HostApplication.h"
#include "platform/host/ModuleRegistry.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "shell/FacebookManagerAndroid.h"
#include "shell/QuillmoorAvatar_air.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// What the bridge held when the main module was made.
struct BridgeAtModuleLoad {
    bool hasConfiguration = false;
    bool hasSaveFunction = false;
    bool hasSavedList = false;
    bool facebookOnDisplay = false;
};

// The device shell on a phone-sized stage with the shipped install directory and fake device services. The
// main module is a plain sprite that notes the start parameters it was made with and what the bridge held.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 800;
    // A limit on the wait, so that a shell which doesn't reach its running step ends the loop and
    // not the test run.
    static constexpr int ENOUGH_FRAMES = 30;

    explicit ShellFixture(bool hasAccelerometer = true, bool cameraRollTakesPictures = true)
        : m_harness(WIDTH, HEIGHT),
          m_devices(std::make_unique<FakeDeviceServices>(hasAccelerometer, cameraRollTakesPictures))
    {
        UrlLoader::setResourceRoot(QM_DATA_DIR);
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        // The function runs when the shell loads its main module, so everything noted here is the
        // state at that moment, not at the end of the start.
        ModuleRegistry::add(HostApplication::MAIN_MODULE, [this](const StartOptions& options) -> DisplayObjectPtr {
            m_moduleBrowser = options.browser;
            m_moduleAppConfig = options.localAppConfig;
            const MobileData& bridge = MobileData::instance();
            // The Facebook client counts as on display when the shell has more than one child.
            // start() sets m_shell before the shell joins the stage, so the count is that of the
            // shell now loading.
            m_bridgeAtLoad = {.hasConfiguration = bridge.appConfigXML() != nullptr,
                              .hasSaveFunction = static_cast<bool>(bridge.deviceSaveFunction()),
                              .hasSavedList = bridge.currentXML() != nullptr,
                              .facebookOnDisplay = m_shell && m_shell->numChildren() > 1};
            // Checked after the notes are taken, so a test without a main module can still see
            // what the bridge held.
            if (m_noMainModule) return nullptr;
            auto module = std::make_shared<Sprite>();
            module->setName("mainModule");
            return module;
        });
        for (const std::string& type : {CategoryEvent::ACCELEROMETER_UPDATE, CharacterEvent::START_OVER,
                                        SaveShareEvent::CAMERAROLL_SAVE_COMPLETE}) {
            stage().addEventListener(type, m_listeners, "log", [this](Event& event) {
                const auto* saveShare = dynamic_cast<SaveShareEvent*>(&event);
                // Only a save answer with a message gets it added after a space; other events are
                // logged by type alone.
                const bool named = saveShare && saveShare->data().message;
                m_sent.push_back(event.type() + (named ? " " + *saveShare->data().message : ""));
            });
        }
    }
    // The shell goes first, while the stage and the devices it was given still exist. The registry
    // is cleared because the module function holds a pointer to this fixture.
    ~ShellFixture() override
    {
        if (m_shell) stage().removeChild(m_shell.get());
        m_shell.reset();
        ModuleRegistry::clear();
        WebView::reset();
    }

    Stage& stage() { return m_harness.stage(); }
    FakeDeviceServices& devices() { return *m_devices; }

    // A new shell on the stage; with `run`, until it has loaded the main module.
    void start(bool run = true, StartOptions options = {.browser = "mobileApp"})
    {
        m_shell = std::make_shared<QuillmoorAvatar_air>(m_devices->services(), std::move(options));
        stage().addChild(m_shell);
        if (run) runUntilRunning();
    }
    // True once the shell is running, also when it already was and no frame was needed. start()
    // drops this result, so a test that depends on it has to check step() or call this itself.
    bool runUntilRunning()
    {
        for (int frame = 0; frame < ENOUGH_FRAMES && m_shell->step() != QuillmoorAvatar_air::Step::Running; ++frame)
            m_harness.advanceFrames(1);
        return m_shell->step() == QuillmoorAvatar_air::Step::Running;
    }
    // The shell goes, as when the program ends, and the next run starts with a fresh bridge.
    void restart()
    {
        // m_devices stays, so the save file and the secure store carry over to the next run, as
        // they would on a real device. The bridge and the Facebook client are made afresh, and
        // m_sent keeps its earlier entries.
        stage().removeChild(m_shell.get());
        m_shell.reset();
        MobileData::reset();
        FacebookManagerAndroid::reset();
        start();
    }
    int sent(const std::string& entry) const
    {
        return static_cast<int>(std::count(m_sent.begin(), m_sent.end(), entry));
    }

    StageHarness m_harness;
    std::unique_ptr<FakeDeviceServices> m_devices;
    std::shared_ptr<QuillmoorAvatar_air> m_shell;
    // Has no value until the main module is asked for.
    std::optional<std::string> m_moduleBrowser;
    std::string m_moduleAppConfig;
    BridgeAtModuleLoad m_bridgeAtLoad;
    // Set it before start(): the module function reads it when the shell loads the module, and
    // then gives back none.
    bool m_noMainModule = false;
    std::vector<std::string> m_sent;
    ListenerOwner m_listeners;
};

}  // namespace qm
