/*
 * Builds a toolbar whose set of buttons depends on the environment, and links it to the rest of
 * the builder through the stage, which serves as event bus. Undo and random clicks go out as
 * events, while the colour click activates the model's colour screen directly. In the other
 * direction, events on the stage switch the undo button on and off.
 */
#include "picker/PickerUI.h"

#include "character/ColorPickerScrim.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"

namespace qm {

namespace {

const std::string UNDO_BTN = "picker/category/undoBtn";
const std::string RANDOM_BTN = "picker/category/randomBtn";
const std::string COLOR_BTN = "picker/category/colorBtn";

}  // namespace

PickerUI::PickerUI()
{
    addEventListener(Event::ADDED_TO_STAGE, this, &PickerUI::onAddedToStage);
}

PickerUI::~PickerUI() = default;

void PickerUI::onAddedToStage(Event&)
{
    // The event comes again each time the toolbar is put back on a stage; the undo button, made
    // first in build(), marks the work as done.
    if (!m_undoBtn) build();
}

// Positions are in stage pixels; off "flagShip" the undo button sits in the bottom-left corner as far from the
// bottom as from the left, the colour button in the bottom-right corner.
void PickerUI::build()
{
    const Stage& onStage = *stage();
    const double width = onStage.stageWidth();
    const double height = onStage.stageHeight();
    const ConfigReader settings = Model::instance().appConfig();
    const bool flagShip = Model::instance().environment() == Model::FLAG_SHIP;

    m_undoBtn = makeButton(UNDO_BTN);
    const LayoutRecord undoPlace = settings.layout(UNDO_BTN);
    // One number serves both margins off "flagShip": with xPos 20, a stage 600 high and a button
    // 50 high, y is 600 - 50 - 20 = 530.
    const double undoX = undoPlace.number("xPos");
    m_undoBtn->setPosition(undoX, flagShip ? undoPlace.number("yPos")
                                           : roundHalfUp(height - m_undoBtn->height() - undoX));
    m_undoBtn->addEventListener(MouseEvent::CLICK, this, &PickerUI::onUndoClick);

    if (!flagShip) {
        m_colorBtn = makeButton(COLOR_BTN);
        const LayoutRecord place = settings.layout(COLOR_BTN);
        // xPos and yPos count here as margins from the right and bottom edges: on a stage 800
        // wide, a button 60 wide with xPos 20 starts at 720.
        m_colorBtn->setPosition(roundHalfUp(width - place.number("xPos") - m_colorBtn->width()),
                                roundHalfUp(height - m_colorBtn->height() - place.number("yPos")));
        m_colorBtn->addEventListener(MouseEvent::CLICK, this, &PickerUI::onColorClick);
    } else {
        m_randomBtn = makeButton(RANDOM_BTN);
        const LayoutRecord place = settings.layout(RANDOM_BTN);
        m_randomBtn->setPosition(roundHalfUp(width - place.number("xPos") - m_randomBtn->width()),
                                 place.number("yPos"));
        m_randomBtn->addEventListener(MouseEvent::CLICK, this, &PickerUI::onRandomClick);
    }

    // Undo stays disabled until UNDO_AVAILABLE arrives. The stage listeners come after the button
    // is made because their handlers use m_undoBtn unchecked.
    m_undoBtn->setDisable(true);
    Stage& bus = *stage();
    bus.addEventListener(CharacterEvent::UNDO_AVAILABLE, this, &PickerUI::onUndoAvailable);
    bus.addEventListener(CharacterEvent::UNDO_UNAVAILABLE, this, &PickerUI::onUndoUnavailable);
}

BasicBtnPtr PickerUI::makeButton(const std::string& controlPath)
{
    BasicBtnPtr button = BasicBtn::configured(controlPath);
    addChild(button);
    return button;
}

void PickerUI::announce(Event& event)
{
    // Off the stage there is no bus, and the event is dropped.
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void PickerUI::onUndoClick(MouseEvent&)
{
    CharacterEvent undo(CharacterEvent::UNDO);
    announce(undo);
}

void PickerUI::onRandomClick(MouseEvent&)
{
    // The category is read at the click, so the event names the one current at that moment.
    CategoryEvent random(CategoryEvent::RANDOM_ITEM, Model::instance().currentCategoryID());
    announce(random);
}

void PickerUI::onColorClick(MouseEvent&)
{
    if (const auto screen = Model::instance().colorPickerScrim()) screen->activate();
}

void PickerUI::onUndoAvailable(Event&)
{
    m_undoBtn->setDisable(false);
}

void PickerUI::onUndoUnavailable(Event&)
{
    m_undoBtn->setDisable(true);
}

}  // namespace qm
