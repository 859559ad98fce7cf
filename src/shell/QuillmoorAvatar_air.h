#pragma once

#include "platform/device/DeviceServices.h"
#include "platform/device/HardwareKeys.h"
#include "platform/display/Sprite.h"
#include "platform/host/StartOptions.h"
#include "platform/media/ArtSymbol.h"

#include <memory>
#include <string>

namespace qm {

class DeviceGallery;
class FacebookManagerAndroid;
class ShakeDetector;
class ShellCameraRoll;

// The device version's own application: placed on the stage, it reads the configuration the main module will
// read (the start parameter `localAppConfig`, else the install directory's), connects the device's services (shakes, the device keys, the camera roll, the save file) to the
// event bus and the bridge, sets up the Facebook client, and then starts the main module as its child with
// the environment "mobileApp", over its own loading art. Each start-up step waits for the one before; a
// configuration that does not load stops start-up with the loading art up.
class QuillmoorAvatar_air : public Sprite {
public:
    // The shell's art: the loading picture and the strip along the bottom edge.
    static inline const std::string ART = "QuillmoorAvatar_air";
    static inline const std::string LOADING_SCREEN = "loadingScreenMc";
    static inline const std::string FOOTER = "footer";
    // The footer's top edge lies this far above the bottom of the stage.
    static constexpr double FOOTER_RISE = 30;
    static inline const std::string MAIN_MODULE_QUERY = "?browser=mobileApp";

    enum class Step { WaitingForStage, LoadingConfiguration, LoadingMainModule, Running, Stopped };

    // `keepAlive` holds whatever the services live in, for as long as the shell does; `options` are handed on
    // to the main module.
    QuillmoorAvatar_air(DeviceServices services, StartOptions options, std::shared_ptr<const void> keepAlive = {});
    ~QuillmoorAvatar_air() override;

    Step step() const { return m_step; }
    // The main module once it has loaded.
    const DisplayObjectPtr& mainModule() const { return m_mainModule; }
    // None when the art is missing.
    const ArtSymbolPtr& art() const { return m_art; }

private:
    void onAddedToStage(Event& event);
    void placeArt();
    std::string appConfigAddress() const;
    void loadAppConfigXMLComplete(const std::string& text);
    void init2();
    void listenForDevice();
    void connectGallery();
    void loadMainModule();
    void onLoadComplete(DisplayObjectPtr module);
    void stop(const std::string& why);

    void triggerShakeEvent();
    bool handleKeys(HardwareKey key);
    void beginHandler(Event& event);
    void cameraRollSnapshot(Event& event);
    void sendCameraRollResult(const std::string& message);

    DeviceServices m_services;
    StartOptions m_options;
    std::shared_ptr<const void> m_keepAlive;
    Step m_step = Step::WaitingForStage;
    ArtSymbolPtr m_art;
    std::unique_ptr<ShakeDetector> m_shakes;
    std::unique_ptr<DeviceGallery> m_gallery;
    std::unique_ptr<ShellCameraRoll> m_cameraRoll;
    std::shared_ptr<FacebookManagerAndroid> m_facebook;
    DisplayObjectPtr m_mainModule;
};

}  // namespace qm
