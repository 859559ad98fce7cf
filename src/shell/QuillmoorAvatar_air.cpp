#include "shell/QuillmoorAvatar_air.h"

#include "core/device/MobileData.h"
#include "core/startup/QuillmoorAvatar.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/tracking/Tracking.h"
#include "core/util/PixelRound.h"
#include "dialogs/DialogFrame.h"
#include "platform/device/Accelerometer.h"
#include "platform/device/ShakeDetector.h"
#include "platform/display/Stage.h"
#include "platform/host/HostApplication.h"
#include "platform/host/ModuleRegistry.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "shell/DeviceGallery.h"
#include "shell/FacebookManagerAndroid.h"
#include "shell/ShellCameraRoll.h"

#include <pugixml.hpp>

#include <array>
#include <iostream>
#include <utility>

namespace qm {

namespace {

// The events of the user's first move away from the start screen.
const std::array<std::string, 3>& leavingStartScreen()
{
    static const std::array<std::string, 3> types = {CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR,
                                                     CategoryEvent::RANDOM};
    return types;
}

// The command line's start parameters with those of the query of the main module's address on top.
StartOptions withQuery(StartOptions options, std::string_view query)
{
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == "browser")
            options.browser = std::string(pair.substr(equals + 1));
    }
    return options;
}

}  // namespace

QuillmoorAvatar_air::QuillmoorAvatar_air(DeviceServices services, StartOptions options,
                                         std::shared_ptr<const void> keepAlive)
    : m_services(services), m_options(std::move(options)), m_keepAlive(std::move(keepAlive))
{
    addEventListener(Event::ADDED_TO_STAGE, this, &QuillmoorAvatar_air::onAddedToStage);
}

QuillmoorAvatar_air::~QuillmoorAvatar_air()
{
    if (m_services.hardwareKeys) m_services.hardwareKeys->setListener({});
}

void QuillmoorAvatar_air::onAddedToStage(Event&)
{
    if (m_step != Step::WaitingForStage) return;
    m_step = Step::LoadingConfiguration;
    MobileData& bridge = MobileData::instance();
    Tracking::instance();
    UrlLoader::loadText(
        *this, UrlRequest::get(appConfigAddress()),
        [this](const std::string& text) { loadAppConfigXMLComplete(text); },
        [this](const LoadError& error) {
            stop("the configuration \"" + appConfigAddress() + "\" did not load (" + error.text() + ")");
        });
    m_shakes = std::make_unique<ShakeDetector>(*m_services.accelerometer, [this] { triggerShakeEvent(); });
    bridge.setAccelerometerSupported(m_services.accelerometer->isSupported());
    placeArt();
}

// The main module reads the same start parameter with the same fallback, so both see one configuration.
std::string QuillmoorAvatar_air::appConfigAddress() const
{
    return m_options.localAppConfig.empty() ? QuillmoorAvatar::DEFAULT_APP_CONFIG : m_options.localAppConfig;
}

void QuillmoorAvatar_air::placeArt()
{
    m_art = ArtLibrary::instance().create(ART);
    if (!m_art) return;
    addChildAt(m_art, 0);
    if (const DisplayObjectPtr footer = m_art->getChildByName(FOOTER))
        footer->setY(roundHalfUp(stage()->stageHeight() - FOOTER_RISE));
}

void QuillmoorAvatar_air::loadAppConfigXMLComplete(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
    if (!parsed) {
        stop("the configuration \"" + appConfigAddress() + "\" is not well-formed XML (" + parsed.description() + ")");
        return;
    }
    MobileData::instance().setAppConfigXML(document);
    Tracking::instance().setAppConfigXML(document);
    init2();
}

void QuillmoorAvatar_air::init2()
{
    m_facebook = FacebookManagerAndroid::instance();
    m_facebook->setSecureStore(m_services.secureStore);
    addChild(m_facebook);
    // The window already shows the stage top-left and unscaled.
    listenForDevice();
    connectGallery();
    loadMainModule();
}

// Without a private storage the creator still runs: there is no device gallery, every save fails, and the
// gallery says why.
void QuillmoorAvatar_air::connectGallery()
{
    MobileData& bridge = MobileData::instance();
    if (!m_services.saveFile) {
        std::cerr << "quillmoor: the device storage cannot be used; the phone version runs without its gallery\n";
        bridge.setStorageNotice({.kind = MobileData::StorageNotice::Kind::NoStorage, .file = {}});
        bridge.setDeviceSaveFunction([] { return false; });
        return;
    }
    m_gallery = std::make_unique<DeviceGallery>(*m_services.saveFile);
    // A save after the shell has gone writes nothing and says so.
    bridge.setDeviceSaveFunction(
        [this, life = lifeToken()] { return !life.expired() && m_gallery->saveToDeviceHandler(); });
    m_gallery->readObject();
}

void QuillmoorAvatar_air::listenForDevice()
{
    m_services.hardwareKeys->setListener([this](HardwareKey key) { return handleKeys(key); });
    Stage& bus = *stage();
    for (const std::string& type : leavingStartScreen())
        bus.addEventListener(type, this, &QuillmoorAvatar_air::beginHandler);
    m_cameraRoll = std::make_unique<ShellCameraRoll>(
        *m_services.cameraRoll, [this](const std::string& message) { sendCameraRollResult(message); });
    bus.addEventListener(SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE, this, &QuillmoorAvatar_air::cameraRollSnapshot);
}

// The main module is made on a later tick, as loading one would finish.
void QuillmoorAvatar_air::loadMainModule()
{
    m_step = Step::LoadingMainModule;
    Clock::instance().nextFrame(*this, [this] {
        DisplayObjectPtr module =
            ModuleRegistry::create(HostApplication::MAIN_MODULE, withQuery(m_options, MAIN_MODULE_QUERY));
        if (!module) {
            stop(std::string("the main module \"") + HostApplication::MAIN_MODULE + "\" did not load");
            return;
        }
        onLoadComplete(std::move(module));
    });
}

// Panels parked above or below the stage stay out of sight.
void QuillmoorAvatar_air::onLoadComplete(DisplayObjectPtr module)
{
    m_step = Step::Running;
    m_mainModule = std::move(module);
    addChild(m_mainModule);
    const Stage& onStage = *stage();
    setClipRect(Rectangle{0, 0, static_cast<double>(onStage.stageWidth()), static_cast<double>(onStage.stageHeight())});
}

// Nothing is shown: the loading art stays, and whoever runs the program learns why.
void QuillmoorAvatar_air::stop(const std::string& why)
{
    m_step = Step::Stopped;
    std::cerr << "quillmoor: device start-up stopped: " << why << "\n";
}

void QuillmoorAvatar_air::triggerShakeEvent()
{
    CategoryEvent shake(CategoryEvent::ACCELEROMETER_UPDATE);
    if (Stage* bus = stage()) bus->dispatchEvent(shake);
}

// Back never closes the application: it ends an open Facebook login, or else closes the topmost dialog, or
// else starts over. Menu and search do nothing at all.
bool QuillmoorAvatar_air::handleKeys(HardwareKey key)
{
    if (key != HardwareKey::Back) return true;
    if (m_facebook && m_facebook->isLoggingIn()) {
        m_facebook->cancelLogin();
        return true;
    }
    Stage* bus = stage();
    if (!bus) return true;
    if (DialogFrame* dialog = DialogFrame::topmostShown(*bus)) {
        dialog->dismiss();
        return true;
    }
    CharacterEvent startOver(CharacterEvent::START_OVER);
    bus->dispatchEvent(startOver);
    return true;
}

void QuillmoorAvatar_air::beginHandler(Event&)
{
    if (Stage* bus = stage()) {
        for (const std::string& type : leavingStartScreen())
            bus->removeEventListener(type, this, &QuillmoorAvatar_air::beginHandler);
    }
    if (!m_art) return;
    for (const std::string& name : {LOADING_SCREEN, FOOTER}) {
        if (const DisplayObjectPtr picture = m_art->getChildByName(name)) picture->setVisible(false);
    }
}

void QuillmoorAvatar_air::cameraRollSnapshot(Event& event)
{
    m_cameraRoll->saveToCamera(static_cast<SaveShareEvent&>(event).data().bmpData);
}

void QuillmoorAvatar_air::sendCameraRollResult(const std::string& message)
{
    SaveShareEvent result(SaveShareEvent::CAMERAROLL_SAVE_COMPLETE, {.message = message});
    if (Stage* bus = stage()) bus->dispatchEvent(result);
}

}  // namespace qm
