/*
 * Builds a full-screen panel the first time it reaches the stage, then runs its avatar through a
 * cycle of sliding out, dressing, waiting for pictures and sliding in. randomize() starts a run;
 * the end of the tween, the avatar's load callback and a zero-delay clock call carry it on through
 * dress(), slideIn() and enterRightOfStage(). These late steps compare the generation they were
 * given with the shared counter. dress() also keeps the character's XML, which handOver() needs
 * before it can open the builder.
 */
#include "screens/Randomizer.h"

#include "character/CharacterXml.h"
#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"
#include "screens/FlowBase.h"
#include "widgets/NoiseBackdrop.h"
#include "widgets/TextLook.h"

#include <cmath>
#include <optional>

namespace qm {

namespace {

// The screen's configured button, with the width given (pixels) instead of the configured one.
void style(BasicBtn& button, const ConfigReader& config, const std::string& name, std::optional<double> width = {})
{
    SizeObject record = config.sizeObject(name);
    if (width) record.width = *width;
    button.setSizeObject(record);
    button.setBtnTitle(record.label);
}

}  // namespace

Randomizer::Randomizer()
{
    addEventListener(Event::ADDED_TO_STAGE, this, &Randomizer::onAdded);
}

Randomizer::~Randomizer() = default;

void Randomizer::onAdded(Event&)
{
    // Being added again finds the flag set, so the children and the avatar stay as they were.
    if (!m_built) build();
}

// Configuration and stage size are read first because the steps below place things by them. The
// order of adding is the stacking order, which puts the busy overlay on top.
void Randomizer::build()
{
    m_built = true;
    m_config = Model::instance().appConfig().section(SECTION);
    m_stageWidth = stage()->stageWidth();
    m_stageHeight = stage()->stageHeight();
    addBackdrop();
    addFloor();
    addButtons();
    addAvatar();
    addHeaders();
    addChild(m_busyOverlay);
    m_busyOverlay->setVisible(false);
}

void Randomizer::addBackdrop()
{
    // Without the art the backdrop is the grain alone.
    if (auto background = ArtLibrary::instance().create(BACKGROUND_ART)) {
        background->setWidth(m_stageWidth);
        background->setHeight(m_stageHeight);
        addChild(background);
    }
    addChild(NoiseBackdrop::make(static_cast<int>(m_stageWidth), static_cast<int>(m_stageHeight)));
}

void Randomizer::addFloor()
{
    m_floor = ArtLibrary::instance().create(FLOOR_ART);
    // Without the art m_floor stays null, so floor() can return null after building.
    if (!m_floor) return;
    const LayoutRecord place = Model::instance().appConfig().layout("picker/character/floor");
    const double raise = Model::instance().environment() == Model::FLAG_SHIP ? FLAGSHIP_FLOOR_RAISE : 0;
    // Positions are fractions of the stage: a yPos of 0.8 on a stage 1000 high gives 800, or 760
    // on the flagship.
    m_floor->setPosition(place.number("xPos") * m_stageWidth, place.number("yPos") * m_stageHeight - raise);
    m_floor->setScale(place.number("scale"));
    addChild(m_floor);
}

void Randomizer::addButtons()
{
    // All four buttons must exist before the loop below, which dereferences what button() returns.
    for (auto* slot : {&m_closeBtn, &m_saveBtn, &m_editBtn, &m_randomBtn}) *slot = std::make_shared<BasicBtn>();
    for (const auto& name : {CLOSE_BUTTON, SAVE_BUTTON, EDIT_BUTTON, RANDOM_BUTTON}) {
        const BasicBtnPtr& btn = button(name);
        // The handler captures the name by value, since the list's strings are gone once the loop
        // ends.
        btn->addEventListener(MouseEvent::CLICK, *this, name, [this, name](Event&) { onButton(name); });
        addChild(btn);
    }
    if (Model::instance().environment() == Model::FLAG_SHIP)
        placeButtonsOnFlagShip();
    else
        placeButtonsElsewhere();
}

void Randomizer::placeButtonsOnFlagShip()
{
    style(*m_closeBtn, m_config, CLOSE_BUTTON);
    const LayoutRecord close = m_config.layout(CLOSE_BUTTON);
    // Here xPos is a gap in pixels from the right edge, not a fraction: stage 1000, gap 10 and
    // width 50 give x = 940. The button is styled first because its width enters the sum.
    m_closeBtn->setPosition(m_stageWidth - close.number("xPos") - m_closeBtn->width(), close.number("yPos"));
    for (const auto& name : {SAVE_BUTTON, EDIT_BUTTON}) {
        const LayoutRecord place = m_config.layout(name);
        BasicBtn& btn = *button(name);
        style(btn, m_config, name, std::round(place.number("width") * m_stageWidth));
        btn.setPosition(place.number("xPos") * m_stageWidth, place.number("yPos") * m_stageHeight);
    }
    const LayoutRecord random = m_config.layout(RANDOM_BUTTON);
    style(*m_randomBtn, m_config, RANDOM_BUTTON, random.number("width") * m_stageWidth);
    // xPos marks the button's centre: 0.5 on a stage 1000 wide with a button 200 wide gives 500 -
    // 100 = 400.
    m_randomBtn->setPosition(random.number("xPos") * m_stageWidth - m_randomBtn->width() / 2,
                             random.number("yPos") * m_stageHeight);
}

// A column of full-width buttons: close at the top, the others stacked up from the bottom edge.
void Randomizer::placeButtonsElsewhere()
{
    const double fullWidth = m_stageWidth - 2 * EDGE;
    style(*m_closeBtn, m_config, CLOSE_BUTTON, fullWidth);
    m_closeBtn->setPosition(EDGE, EDGE);
    style(*m_saveBtn, m_config, SAVE_BUTTON, m_config.layout(SAVE_BUTTON).number("width") * m_stageWidth);
    m_saveBtn->setPosition(EDGE, m_stageHeight - EDGE - m_saveBtn->height());
    // Each button stands on the one placed before it. With a stage 480 high and buttons 40 high,
    // save is at 434, edit at 434 - 4 - 40 = 390 and random at 346.
    const BasicBtn* below = m_saveBtn.get();
    for (const auto& name : {EDIT_BUTTON, RANDOM_BUTTON}) {
        BasicBtn& btn = *button(name);
        style(btn, m_config, name, fullWidth);
        btn.setPosition(EDGE, below->y() - BUTTON_GAP - btn.height());
        below = &btn;
    }
}

void Randomizer::addAvatar()
{
    const LayoutRecord place = m_config.layout("character");
    m_avatar->setBaseX(m_stageWidth / 2);
    m_avatar->setScale(place.number("scale"));
    m_avatar->setY(place.number("yPos") * m_stageHeight);
    // Hidden until the first run reaches enterRightOfStage(), so the undressed avatar is not seen.
    m_avatar->setVisible(false);
    m_avatar->config(0, 0, m_stageWidth);
    m_avatar->setX(m_stageWidth / 2);
    m_avatar->setId(AVATAR_ID);
    addChild(m_avatar);
}

void Randomizer::addHeaders()
{
    const LayoutRecord place = m_config.layout("header");
    m_header = addText(m_config.text("header/title"), place.number("fontSize"),
                       std::round(place.number("yPos") * m_stageHeight));
    // Without an accelerometer there is no second line, and subHeader() stays null.
    if (!MobileData::instance().accelerometerSupported()) return;
    m_subHeader = addText(m_config.text("subHeader/title"), SUB_HEADER_SIZE,
                          m_header->y() + m_header->textHeight() - SUB_HEADER_OVERLAP);
}

TextFieldPtr Randomizer::addText(const std::string& text, double size, double top)
{
    TextFieldPtr field = TextLook::makeText(text, size, TextLook::WHITE, "center");
    field->setFilters({TextLook::outline()});
    // Centres by the field's own width: 320 - 101 leaves 219, and half of that, 109.5, rounds to
    // 110.
    field->setPosition(std::round((m_stageWidth - field->width()) / 2), top);
    addChild(field);
    return field;
}

BasicBtnPtr Randomizer::button(const std::string& name) const
{
    if (name == CLOSE_BUTTON) return m_closeBtn;
    if (name == SAVE_BUTTON) return m_saveBtn;
    if (name == EDIT_BUTTON) return m_editBtn;
    if (name == RANDOM_BUTTON) return m_randomBtn;
    // An unknown name gives null, so callers that dereference the result must pass one of the four
    // constants.
    return nullptr;
}

// Activity

void Randomizer::activate()
{
    m_active = true;
    // The listener sits on the stage, so activating while off the stage leaves shakes without
    // effect, though the buttons act.
    if (Stage* bus = stage()) bus->addEventListener(CategoryEvent::ACCELEROMETER_UPDATE, this, &Randomizer::onShake);
    // Within this class only slideIn() takes the overlay down again, so it stays up until a run
    // has loaded its pictures.
    m_busyOverlay->show();
}

void Randomizer::deactivate()
{
    // A run already under way is not cancelled: its generation still matches, so it dresses the
    // avatar and slides it in.
    m_active = false;
    if (Stage* bus = stage()) bus->removeEventListener(CategoryEvent::ACCELEROMETER_UPDATE, this, &Randomizer::onShake);
}

void Randomizer::onShake(Event&)
{
    // There is no check of m_active here; removing the listener in deactivate() is what stops
    // shakes.
    randomize();
}

// Random avatars

// Every randomisation has its own number: a dressing or slide-in of an earlier one that ends late finds a
// newer number and does nothing, so only the last dressing ever slides in.
void Randomizer::randomize()
{
    // If a second press raises the counter from 1 to 2, callbacks still holding 1 return at once.
    const std::uint64_t generation = ++m_generation;
    // Drops the previous dressing's callback, so pictures that arrive during the slide out start
    // nothing.
    m_avatar->setAllAssetsLoadComplete({});
    m_avatar->setBuilder(Model::instance().characterBuilder());
    m_busyOverlay->show();
    // The callbacks hold the screen weakly: a pending tween does not keep it alive, and one that
    // fires after its end does nothing.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    Tweener::instance().to(*m_avatar, SLIDE_SECONDS, TweenProperties{.x = -m_avatar->width()}, ease::inOutExpo, 0,
                           [self, generation] {
                               if (auto screen = std::static_pointer_cast<Randomizer>(self.lock()))
                                   screen->dress(generation);
                           });
}

void Randomizer::dress(std::uint64_t generation)
{
    if (generation != m_generation) return;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // Set before the avatar is dressed, so that a load finishing at once is not missed.
    m_avatar->setAllAssetsLoadComplete([self, generation] {
        if (auto screen = std::static_pointer_cast<Randomizer>(self.lock())) screen->slideIn(generation);
    });
    m_avatar->randomize();
    // If the avatar has no character data, the XML of the previous dressing is kept.
    if (const auto& state = m_avatar->characterData()) m_keptXML = SharedXml::copyOf(CharacterXml::characterOf(*state));
}

// The avatar redraws itself with its new pictures once this returns; until then its picture is stale, and so is
// its width. Rather than draw it once more here, it keeps out of sight and is placed right of the stage by the
// new picture's width before the slide's delay is over (the slide takes its start from there).
void Randomizer::slideIn(std::uint64_t generation)
{
    if (generation != m_generation) return;
    m_avatar->setVisible(false);
    m_busyOverlay->hide();
    Tweener::instance().to(*m_avatar, SLIDE_SECONDS, TweenProperties{.x = m_stageWidth / 2}, ease::inOutExpo,
                           SLIDE_IN_DELAY_SECONDS);
    Clock::instance().callLater(*this, 0, [this, generation] { enterRightOfStage(generation); });
}

void Randomizer::enterRightOfStage(std::uint64_t generation)
{
    if (generation != m_generation) return;
    // With a stage 1000 wide and an avatar 200 wide it starts at 1200 and slides to 500.
    m_avatar->setX(m_avatar->width() + m_stageWidth);
    m_avatar->setVisible(true);
}

// Buttons

void Randomizer::onButton(const std::string& name)
{
    if (!m_active) return;
    if (name == RANDOM_BUTTON) {
        randomize();
    } else if (name == EDIT_BUTTON) {
        handOver(EDIT_CATEGORY);
    } else if (name == SAVE_BUTTON) {
        handOver(SAVE_CATEGORY);
    } else if (name == CLOSE_BUTTON) {
        // Made inactive before the event goes out, so listeners already find the screen closed to
        // further presses.
        deactivate();
        CategoryEvent close(CategoryEvent::RANDOM_COMPLETE);
        if (Stage* bus = stage()) bus->dispatchEvent(close);
    }
}

// The builder gets a copy of its own: whatever it changes stays out of the kept XML, and the next hand-over
// starts from the avatar as it was dressed.
void Randomizer::handOver(int category)
{
    // Before the first dressing there is nothing to hand over: the press is ignored and the screen
    // stays active.
    if (m_keptXML.isNone()) return;
    deactivate();
    // Copied before the event is dispatched, so the list is in place when the builder's flow
    // begins.
    FlowBase::copyCurrentList();
    EditCharacterEvent begin(EditCharacterEvent::BEGIN_EDITING, m_avatar->bodyTypeId(),
                             SharedXml::copyOf(m_keptXML.element()), category);
    if (Stage* bus = stage()) bus->dispatchEvent(begin);
}

}  // namespace qm
