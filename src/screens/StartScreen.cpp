/*
 * Builds the opening screen from its config section and lets one flow start at a time. init reads
 * the stage size and the standing places first, since all later placing depends on them, then adds
 * the pieces and positions them. On the flag ship, setupChars starts a chain in which each
 * sample's finished load launches its flight and schedules the next sample. The buttons send their
 * events through the stage, and a shared flag blocks further starts until a start over or a
 * finished randomising comes back the same way.
 */
#include "screens/StartScreen.h"

#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "core/util/TextFieldUtils.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "screens/FlowBase.h"
#include "widgets/TextLook.h"

#include <cmath>

namespace qm {

namespace {

// Load order: the inner pair first, each pair left then right.
constexpr std::array<int, StartScreen::SAMPLE_COUNT> SAMPLE_IDS = {200, 201, 100, 101};
// The factor for offsetX: -1 stands left of the middle, 1 right of it.
constexpr std::array<double, StartScreen::SAMPLE_COUNT> SAMPLE_SIDES = {-1, 1, -1, 1};
// Stacking, bottom first (load indices): the inner pair covers the outer pair, avatar 200 on top.
constexpr std::array<int, StartScreen::SAMPLE_COUNT> SAMPLE_STACKING = {3, 2, 1, 0};
// Load indices 0 and 1 take the inner place, 2 and 3 the outer one.
constexpr int INNER_PAIR_SAMPLES = 2;
constexpr int WEB_GALLERY_CATEGORY = 0;
constexpr int NO_CATEGORY = -1;

// Gives the left or top edge that centres a piece: 300 within 1000 starts at 350. A piece larger
// than the extent gets a negative edge.
double centred(double extent, double size)
{
    return std::round((extent - size) / 2);
}

}  // namespace

StartScreen::StartScreen() = default;

StartScreen::~StartScreen() = default;

bool StartScreen::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

StartScreen::Pair StartScreen::pairOf(const std::string& name) const
{
    const LayoutRecord place = m_config.layout("characters/" + name);
    return {place.number("scale"), place.number("offsetX"), place.number("offsetY")};
}

void StartScreen::init()
{
    // Must come first, because the places, the art and the buttons are all read from this section.
    m_config = Model::instance().appConfig().section(SECTION);
    m_stageWidth = stage()->stageWidth();
    m_stageHeight = stage()->stageHeight();
    m_center = pairOf("center");
    m_inner = pairOf("inside");
    m_outer = pairOf("outside");
    addArt();
    if (!onFlagShip()) addCallToAction();
    addButtons();
    if (onFlagShip()) {
        m_centerFigure = ArtLibrary::instance().create(CENTER_FIGURE_ART);
        if (m_centerFigure) {
            m_centerFigure->setScale(m_center.scale);
            addChild(m_centerFigure);
            placeCenterFigure();
        }
    }
    if (m_keyArt)
        m_keyArt->setPosition(centred(m_stageWidth, m_keyArt->width()),
                              m_config.layout("keyArt").number("yPos") * m_stageHeight);
    // The key art has its position by now; the group picture placed below takes over its y.
    placeButtons();
    if (!onFlagShip()) placeCallToActionAndGroup();
    stage()->addEventListener(CharacterEvent::START_OVER, this, &StartScreen::onBackAtStart);
    stage()->addEventListener(CategoryEvent::RANDOM_COMPLETE, this, &StartScreen::onBackAtStart);
}

void StartScreen::addArt()
{
    m_background = ArtLibrary::instance().create(BACKGROUND_ART);
    if (m_background) {
        m_background->setWidth(m_stageWidth);
        m_background->setHeight(m_stageHeight);
        addChild(m_background);
    }
    m_keyArt = ArtLibrary::instance().create(onFlagShip() ? KEY_ART : KEY_ART_MOBILE);
    if (m_keyArt) addChild(m_keyArt);
}

void StartScreen::addCallToAction()
{
    const LayoutRecord place = m_config.layout("callToAction");
    PropertyRecord options{{TextFieldUtils::HTML_TEXT, true},
                           {"size", place.number("fontSize")},
                           {"color", static_cast<int>(TextLook::WHITE)},
                           {"letterSpacing", TextLook::LETTER_SPACING},
                           {"align", "center"},
                           {"wordWrap", true},
                           {"autoSize", "center"}};
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    m_callToAction = TextFieldUtils::drawText(m_config.text("callToAction/title"), options);
    m_callToAction->setFilters({TextLook::outline()});
    addChild(m_callToAction);
}

void StartScreen::addButtons()
{
    // Wires each button alike: a click calls the given member function on this screen. The screen
    // is passed as the listener's owner and the button's config name as its key.
    const auto make = [this](const std::string& name, void (StartScreen::*action)()) {
        auto button = std::make_shared<BasicBtn>();
        button->addEventListener(MouseEvent::CLICK, *this, name, [this, action](Event&) { (this->*action)(); });
        addChild(button);
        return button;
    };
    m_newAvatarBtn = make("newAvatar", &StartScreen::onNewAvatar);
    m_randomizerBtn = make("randomizer", &StartScreen::onRandomizer);
    m_galleryBtn = make("login", &StartScreen::onGallery);
}

void StartScreen::placeButtons()
{
    // The first button sets the measure for the others, so it is sized and placed before the loop.
    SizeObject first = m_config.sizeObject("buttons/newAvatar");
    first.icon.clear();
    m_newAvatarBtn->setSizeObject(first);
    m_newAvatarBtn->setBtnTitle(first.label);
    m_newAvatarBtn->setPosition(centred(m_stageWidth, m_newAvatarBtn->width()),
                                m_config.layout("buttons/newAvatar").number("yPos") * m_stageHeight);
    const BasicBtn* above = m_newAvatarBtn.get();
    // Each button hangs below the one before it. With the first at y 400 and 60 high, the second
    // lies at 400 + 60 + 2 = 462 and, if also 60 high, puts the third at 524.
    for (const auto& [button, name] : {std::pair{m_randomizerBtn, "randomizer"}, std::pair{m_galleryBtn, "login"}}) {
        SizeObject style = m_config.sizeObject(std::string("buttons/") + name);
        // Replaces the configured width, so the three buttons form one even column.
        style.width = m_newAvatarBtn->width();
        button->setSizeObject(style);
        button->setBtnTitle(style.label);
        button->setPosition(centred(m_stageWidth, button->width()), above->y() + above->height() + BUTTON_GAP);
        above = button.get();
    }
}

void StartScreen::placeCallToActionAndGroup()
{
    const LayoutRecord place = m_config.layout("callToAction");
    m_callToAction->setWidth(place.number("width"));
    m_callToAction->setPosition(centred(m_stageWidth, m_callToAction->width()), place.number("yPos") * m_stageHeight);
    m_groupPicture = ArtLibrary::instance().create(GROUP_ART);
    if (!m_groupPicture) return;
    // Fits the picture to the stage's width, 500 on a stage of 1000 giving scale 2. A picture
    // without width would mean a division by zero and keeps its scale.
    if (m_groupPicture->width() > 0) m_groupPicture->setScale(m_stageWidth / m_groupPicture->width());
    // The picture's origin goes to the middle of the stage; half its width is not taken off as it
    // is for the other pieces. Without key art it stands at the top.
    m_groupPicture->setPosition(std::round(m_stageWidth / 2), m_keyArt ? m_keyArt->y() : 0);
    addChild(m_groupPicture);
}

// Runs again around each sample's arrival, adding the figure anew so that it is drawn over the
// samples that start behind it.
void StartScreen::placeCenterFigure()
{
    m_centerFigure->setAlpha(1);
    // At scale 1.5 with offsetY 10 this is 320 * 1.5 + 10 = 490.
    m_centerFigure->setPosition(m_stageWidth / 2, FIGURE_HEIGHT * m_center.scale + m_center.offsetY);
    addChild(m_centerFigure);
}

// Samples

void StartScreen::setupChars()
{
    // The first sample doubles as the mark that the set was made, so a later call cannot restart
    // the chain.
    if (!onFlagShip() || m_samples[0]) return;
    for (auto& sample : m_samples) sample = std::make_shared<Character>();
    // All four are added before any is loaded, so the stacking does not depend on when a load
    // finishes.
    for (const int index : SAMPLE_STACKING) addChild(m_samples[static_cast<std::size_t>(index)]);
    m_loadIndex = 0;
    bringInSample();
}

const StartScreen::Pair& StartScreen::pairOfSample(int loadIndex) const
{
    return loadIndex < INNER_PAIR_SAMPLES ? m_inner : m_outer;
}

double StartScreen::sampleX(int loadIndex) const
{
    // On a stage 1000 wide with offsetX 150, index 0 stands at 500 - 150 = 350 and index 1 at 650.
    return m_stageWidth / 2 + SAMPLE_SIDES[static_cast<std::size_t>(loadIndex)] * pairOfSample(loadIndex).offsetX;
}

void StartScreen::bringInSample()
{
    Character& sample = *m_samples[static_cast<std::size_t>(m_loadIndex)];
    const Pair& pair = pairOfSample(m_loadIndex);
    sample.config(0);
    sample.setId(SAMPLE_IDS[static_cast<std::size_t>(m_loadIndex)]);
    sample.setScale(pair.scale);
    sample.setDestinationScale(pair.scale);
    sample.setPosition(sampleX(m_loadIndex), FIGURE_HEIGHT * pair.scale + pair.offsetY);
    // Kept transparent until its assets are there; sampleLoaded makes it show.
    sample.setAlpha(0);
    sample.setBuilder(Model::instance().characterBuilder());
    // A strong pointer would close a circle from the screen to the sample to its callback and
    // back, and keep all of them alive. With the weak one, a load that ends after the screen is
    // gone does nothing.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // Set before randomize, so the callback is in place however soon the loading ends.
    sample.setAllAssetsLoadComplete([self] {
        if (auto screen = std::static_pointer_cast<StartScreen>(self.lock())) screen->sampleLoaded();
    });
    sample.randomize(0, SAMPLE_ACCESSORY_PROBABILITY);
    if (m_centerFigure) placeCenterFigure();
}

// It steps out from behind the centre figure to its own place; the avatar redraws itself once this returns.
void StartScreen::sampleLoaded()
{
    Character& sample = *m_samples[static_cast<std::size_t>(m_loadIndex)];
    sample.setVisible(true);
    sample.setAlpha(1);
    // Read before the sample is moved to the centre figure, since x still holds the place given by
    // bringInSample. Without a centre figure the sample starts at home and does not travel.
    const double home = sample.x();
    if (m_centerFigure) sample.setX(m_centerFigure->x());
    Tweener::instance().to(sample, FLIGHT_SECONDS, TweenProperties{.x = home, .alphaWithVisibility = 1},
                           ease::inOutExpo);
    if (m_centerFigure) placeCenterFigure();
    // The last index is 3; there the chain ends and m_loadIndex stays on the last sample.
    if (m_loadIndex >= SAMPLE_COUNT - 1) return;
    ++m_loadIndex;
    // The next sample is begun 0.6 seconds into this one's 0.7 second flight. The index was raised
    // before, as bringInSample works on the current one.
    Tweener::instance().delayedCall(*this, NEXT_SAMPLE_SECONDS, [this] { bringInSample(); });
}

// Buttons

void StartScreen::onNewAvatar()
{
    if (m_flowStarted) return;
    FlowBase::copyCurrentList();
    CharacterEvent begin(CharacterEvent::BEGIN);
    startFlow(begin);
}

void StartScreen::onRandomizer()
{
    if (m_flowStarted) return;
    CategoryEvent random(CategoryEvent::RANDOM, NO_CATEGORY);
    startFlow(random);
}

void StartScreen::onGallery()
{
    if (m_flowStarted) return;
    Model& model = Model::instance();
    // The mobile app goes straight to the gallery and passes no category; elsewhere a login comes
    // first and the web gallery's category is sent.
    if (model.environment() == Model::MOBILE_APP) {
        FlowBase::copyCurrentList();
        CategoryEvent edit(CategoryEvent::EDIT_AVATAR, NO_CATEGORY);
        startFlow(edit);
        return;
    }
    const auto openGallery = [](StartScreen& screen) {
        // Checked again because the login may answer late, when another button has already started
        // a flow.
        if (screen.m_flowStarted) return;
        CategoryEvent edit(CategoryEvent::EDIT_AVATAR, WEB_GALLERY_CATEGORY);
        screen.startFlow(edit);
    };
    if (model.loggedIn()) {
        openGallery(*this);
        return;
    }
    // The login may outlast the screen, so it holds only a weak pointer to it.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    model.login([self, openGallery] {
        if (auto screen = std::static_pointer_cast<StartScreen>(self.lock())) openGallery(*screen);
    });
}

void StartScreen::startFlow(Event& event)
{
    // Set before the event goes out: a listener that sends the player back during the dispatch
    // clears the flag, and setting it afterwards would lock the buttons again.
    m_flowStarted = true;
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void StartScreen::onBackAtStart(Event&)
{
    m_flowStarted = false;
}

}  // namespace qm
