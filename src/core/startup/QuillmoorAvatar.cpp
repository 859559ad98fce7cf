/*
 * Start-up is a chain of callbacks: each finished load stores its document in the shared model and
 * catalogue, moves m_step on and starts the next load. The order matters, since later steps read
 * addresses and settings out of documents stored by earlier ones. After the character data the
 * catalogue takes over and control comes back through assetsParsed(), which builds at once on the
 * web and loads the picture bundles first on the device. Progress from all these stages ends in
 * one text field.
 */
#include "core/startup/QuillmoorAvatar.h"

#include "core/catalogue/AssetManager.h"
#include "core/device/FontBank.h"
#include "core/device/LocalLoader.h"
#include "core/device/MobileData.h"
#include "core/model/Model.h"
#include "core/startup/ProgressCaption.h"
#include "core/tracking/Tracking.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/util/TextFieldUtils.h"
#include "platform/display/Stage.h"
#include "platform/net/UrlLoader.h"

#include <array>
#include <iostream>

namespace qm {

// Private and defined only here, so outside code cannot make one. The constructor can then be
// public, as make_shared needs, while create() stays the way in.
class QuillmoorAvatar::ConstructionToken {};

namespace {

constexpr std::uint32_t PROGRESS_COLOR = 0xCCCCCC;
constexpr int PROGRESS_SIZE = 25;
constexpr double PROGRESS_LETTER_SPACING = -1.5;

// The user leaving the start screen for the first time: building, the gallery or the randomiser.
const std::array<std::string, 3>& leavingStartScreen()
{
    // Built on the first call and kept, so adding and removing the listeners go over the same
    // three types.
    static const std::array<std::string, 3> types = {CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR,
                                                     CategoryEvent::RANDOM};
    return types;
}

// Asked of the model on each call rather than kept, so it follows what configurationLoaded() has
// set.
ConfigReader config()
{
    return Model::instance().appConfig();
}

}  // namespace

QuillmoorAvatar::QuillmoorAvatar(const ConstructionToken&, Parameters parameters,
                                 std::vector<StartupBuild::Entry> build)
    : m_parameters(std::move(parameters)), m_build(std::move(build))
{
    Model::instance();
    AssetManager::instance();
    FontBank::instance();
    MobileData::instance();
    Tracking::instance();
    addEventListener(Event::ADDED_TO_STAGE, this, &QuillmoorAvatar::onAddedToStage);
}

QuillmoorAvatar::~QuillmoorAvatar() = default;

// The module has to be owned by a shared_ptr, because loadFonts() relies on weak_from_this().
std::shared_ptr<QuillmoorAvatar> QuillmoorAvatar::create(Parameters parameters,
                                                         std::vector<StartupBuild::Entry> build)
{
    auto module = std::make_shared<QuillmoorAvatar>(ConstructionToken{}, std::move(parameters), std::move(build));
    AssetManager::instance().setDocument(module);
    return module;
}

// A parameter given with an empty value counts as not given, so an empty `browser` still selects
// the fallback.
std::string QuillmoorAvatar::parameter(const std::string& name, const std::string& fallback) const
{
    const auto found = m_parameters.find(name);
    return found == m_parameters.end() || found->second.empty() ? fallback : found->second;
}

const std::string& QuillmoorAvatar::environment() const
{
    return Model::instance().environment();
}

// Every environment other than the device's counts as web, an unknown name included.
bool QuillmoorAvatar::isWeb() const
{
    return environment() != Model::MOBILE_APP;
}

// The stage is null until the module is placed, and then the answer is false.
bool QuillmoorAvatar::isRoot() const
{
    const Stage* onStage = stage();
    return onStage && parent() == onStage;
}

ArtSymbolPtr QuillmoorAvatar::loadingClip() const
{
    return m_loadingScreen ? m_loadingScreen->clip() : nullptr;
}

bool QuillmoorAvatar::hasStopped() const
{
    // The fonts and the device bundles report their own failure.
    if (m_step == Step::LoadingFonts) return FontBank::instance().loadState() == FontBank::LoadState::Failed;
    // The loader pointer is tested because the step is set before the loader is made.
    if (m_step == Step::LoadingBundles) return m_localLoader && !m_localLoader->error().empty();
    return m_stopped;
}

void QuillmoorAvatar::onAddedToStage(Event&)
{
    // Removed first, so taking the module off the stage and adding it again does not run start-up
    // twice.
    removeEventListener(Event::ADDED_TO_STAGE, this, &QuillmoorAvatar::onAddedToStage);
    begin();
}

void QuillmoorAvatar::begin()
{
    m_step = Step::LoadingConfiguration;
    // The configuration arrives on a later tick, so the environment set below is in place when it does.
    loadStartupFile("the configuration", parameter(LOCAL_APP_CONFIG, DEFAULT_APP_CONFIG),
                    &QuillmoorAvatar::configurationLoaded);
    // Has to come before isWeb(), which reads the environment back from the model.
    Model::instance().setEnvironment(parameter(BROWSER, Model::FLAG_SHIP));
    if (isWeb()) {
        m_loadingScreen = std::make_unique<LoadingScreen>(stage()->stageWidth(), stage()->stageHeight());
        // Index 0 puts the loading picture beneath the module's other children.
        if (const ArtSymbolPtr& clip = m_loadingScreen->clip()) addChildAt(clip, 0);
    }
    if (isRoot()) takeStage();
}

// Alone on the stage the module owns the window: it draws nothing outside the stage, shows just the stage in
// full-screen mode and hears when the user first leaves the start screen. The window already keeps the
// stage's size, top-left, unscaled.
void QuillmoorAvatar::takeStage()
{
    // The caller has just checked isRoot(), so the stage is not null here.
    Stage& onStage = *stage();
    const Rectangle whole{0, 0, static_cast<double>(onStage.stageWidth()), static_cast<double>(onStage.stageHeight())};
    setClipRect(whole);
    onStage.setFullScreenArea(whole);
    for (const std::string& type : leavingStartScreen())
        onStage.addEventListener(type, this, &QuillmoorAvatar::onLeaveStartScreen);
}

// Common path for the three start-up files: load, parse, then hand the document to the given
// member function. Both a failed load and broken XML end in stopAt(), and the handler is not
// called, so the chain goes no further. `what` and `address` are copied into the callbacks, which
// run after this call has returned.
void QuillmoorAvatar::loadStartupFile(const std::string& what, const std::string& address, DocumentHandler onLoaded)
{
    UrlLoader::loadText(
        *this, UrlRequest::get(address),
        [this, what, address, onLoaded](const std::string& text) {
            auto document = std::make_shared<pugi::xml_document>();
            const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
            if (!parsed) {
                stopAt(what, address, std::string("not well-formed XML: ") + parsed.description());
                return;
            }
            (this->*onLoaded)(document);
        },
        [this, what, address](const LoadError& error) { stopAt(what, address, error.text()); },
        [this](std::uint64_t loaded, std::optional<std::uint64_t> total) {
            // Without a known total the fraction is empty and the caption shows the title alone.
            displayLoadProgress(ProgressCaption::byteFraction(loaded, total));
        });
}

// Start-up has no way around a missing file; the loading screen stays, and whoever runs the program learns
// which file it was.
void QuillmoorAvatar::stopAt(const std::string& what, const std::string& address, const std::string& why)
{
    // m_step is left as it is, so step() still tells which load start-up stopped at.
    m_stopped = true;
    std::cerr << "quillmoor: start-up stopped: " << what << " \"" << address << "\" did not load (" << why
              << ")\n";
}

void QuillmoorAvatar::configurationLoaded(const Document& document)
{
    Model& model = Model::instance();
    // The model gets the document first, because the catalogue's configuration on the next line
    // and the font settings in loadFonts() are read back from it.
    model.setAppConfigXML(document);
    AssetManager::instance().setAppConfig(model.appConfig());
    Tracking::instance().setAppConfigXML(document);
    loadFonts();
}

void QuillmoorAvatar::loadFonts()
{
    m_step = Step::LoadingFonts;
    FontBank& fonts = FontBank::instance();
    fonts.setXmlRoot(config().node("fonts"));
    // The bank outlives any one module, so its callback must not reach a module that has gone.
    fonts.setDONE_FUNC([this, self = weak_from_this()] {
        if (self.lock()) fontsLoaded();
    });
    // Started only after the font list and the callback are in place, since loading depends on the
    // one and reports through the other.
    fonts.startLoading();
    if (!isWeb()) return;
    // The `<env>` step picks the current environment's picture; a missing entry reads as empty and
    // no sponsor is loaded.
    const std::string sponsor = config().attribute("sponsor/img/<env>", "href");
    if (!sponsor.empty() && m_loadingScreen) m_loadingScreen->showSponsor(sponsor);
}

// The progress text is made first, now that its font is there, so the loads that follow can show
// their percentage. The device skips the sign-in check and goes straight to the site data.
void QuillmoorAvatar::fontsLoaded()
{
    createProgressText();
    if (!isWeb()) {
        loadSiteData();
        return;
    }
    m_step = Step::CheckingSignIn;
    m_signInCheck.start(config().address("loginScrim/loginUrl"), [this] { loadSiteData(); });
}

void QuillmoorAvatar::createProgressText()
{
    // Without an extra bold face the font name is left empty and the text is still created.
    const std::optional<TextFormat> face = FontBank::instance().extraBoldFont();
    m_progressText = TextFieldUtils::drawText(
        "", {{"font", face ? face->font : std::string()}, {"embedFonts", true}, {"size", PROGRESS_SIZE},
             {"color", static_cast<int>(PROGRESS_COLOR)}, {"letterSpacing", PROGRESS_LETTER_SPACING},
             {"autoSize", "center"}});
    addChild(m_progressText);
    // Auto-sized about its centre, the text stays centred on this x whatever it says.
    const LayoutRecord place = config().layout("startScreen/loading");
    // The position is that of the left edge, so half the width is taken off: a centre of 400 and a
    // width of 20 give 390.
    m_progressText->setPosition(place.pixels("xPos", stage()->stageWidth()) - m_progressText->width() / 2,
                                place.pixels("yPos", stage()->stageHeight()));
}

void QuillmoorAvatar::loadSiteData()
{
    m_step = Step::LoadingSiteData;
    loadStartupFile("the site data", config().address("siteData"), &QuillmoorAvatar::siteDataLoaded);
}

// The model has to hold the site data before it is asked for the character data path, so the next
// load starts last.
void QuillmoorAvatar::siteDataLoaded(const Document& document)
{
    Model& model = Model::instance();
    model.setSiteDataXML(document);
    AssetManager::instance().setSiteDataXML(*document);
    m_step = Step::LoadingCharacterData;
    loadStartupFile("the character data", model.getCharacterDataPath(), &QuillmoorAvatar::characterDataLoaded);
}

void QuillmoorAvatar::characterDataLoaded(const Document& document)
{
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setCharacterAssetXML(document);
    // Set before the parse starts, because assetsParsed() ignores a call that comes in any other
    // step.
    m_step = Step::ParsingCatalogue;
    catalogue.configCategoryData();
}

// Called when the catalogue has been parsed. Once the step has moved on, a repeated call does
// nothing, so the bundles are not loaded twice.
void QuillmoorAvatar::assetsParsed()
{
    if (m_step != Step::ParsingCatalogue) return;
    if (isWeb()) {
        build();
        return;
    }
    m_step = Step::LoadingBundles;
    // The loader calls back on a later tick, so it is held here by then.
    m_localLoader = std::make_shared<LocalLoader>([this] { loadLocalAssetsComplete(); });
}

// Open to outside callers, hence the check of the step: a call before the bundles are loading, or
// after the build, has no effect.
void QuillmoorAvatar::loadLocalAssetsComplete()
{
    if (m_step != Step::LoadingBundles) return;
    // Handed over before build(), so the catalogue already has the bundles' loader when the build
    // entries run.
    AssetManager::instance().setLocalLoader(m_localLoader);
    build();
}

// Runs the entries given to create() for the current environment. The step becomes Built only
// after they have all run; until then step() still shows the one before.
void QuillmoorAvatar::build()
{
    StartupBuild::run(m_build, environment(), *this);
    m_step = Step::Built;
}

// Same field as the file progress but another title: with the title "Processing", 0.5 shows
// "Processing 50%".
void QuillmoorAvatar::updateProgress(double fraction)
{
    setProgressText(ProgressCaption::text(config().text("startScreen/processing/title"), fraction));
}

void QuillmoorAvatar::displayLoadProgress(std::optional<double> fraction)
{
    setProgressText(ProgressCaption::text(config().text("startScreen/loading/title"), fraction));
}

void QuillmoorAvatar::setProgressText(const std::string& text)
{
    // The configuration and the fonts load before the field exists, so their progress is dropped
    // here.
    if (m_progressText) m_progressText->setText(text);
}

// Whichever of the three events comes first hides the text and removes the listeners for all of
// them, so this runs once. The text is hidden, not destroyed, so later progress calls still have a
// field to write to.
void QuillmoorAvatar::onLeaveStartScreen(Event&)
{
    if (m_progressText) m_progressText->setVisible(false);
    // The stage is asked for again, as it is null when the module is no longer placed.
    if (Stage* onStage = stage()) {
        for (const std::string& type : leavingStartScreen())
            onStage->removeEventListener(type, this, &QuillmoorAvatar::onLeaveStartScreen);
    }
}

}  // namespace qm
