/*
 * Sets up the save and share page and slides it on page changes. config builds the title, adds the
 * menu for the save and share type only, and then starts listening for category changes. It needs
 * the page on the stage, since without one no listener is added.
 */
#include "picker/NonPickerCategory.h"

#include "core/events/CategoryEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"

namespace qm {

namespace {

const std::string MENU = "saveShareScreen/buttonList";

}  // namespace

NonPickerCategory::NonPickerCategory(int id, std::string type, std::string titleText)
    : PickerPage(id, std::move(type)), m_titleText(std::move(titleText))
{
}

NonPickerCategory::~NonPickerCategory() = default;

void NonPickerCategory::config()
{
    configPage(m_titleText);
    if (categoryType() == SAVE_SHARE) placeMenu();
    setGlobalListeners();
}

// The menu builds itself when added, so its height is known only then.
void NonPickerCategory::placeMenu()
{
    m_menu = std::make_shared<SaveShareCaption>();
    addChild(m_menu);
    const LayoutRecord place = Model::instance().appConfig().layout(MENU);
    // On "flagShip" the layout gives y directly. Elsewhere it is worked out from the bottom edge:
    // a stage 600 high and a menu 92 high give 600 - 92 - 8 = 500.
    const double y = Model::instance().environment() == Model::FLAG_SHIP
                         ? place.number("yPos")
                         : roundHalfUp(stageHeight() - m_menu->height() - BOTTOM_MARGIN);
    m_menu->setPosition(place.number("xPos"), y);
}

void NonPickerCategory::setGlobalListeners()
{
    if (Stage* bus = stage()) bus->addEventListener(CategoryEvent::SET_CATEGORY, this, &NonPickerCategory::onSetCategory);
}

void NonPickerCategory::clearGlobalListeners()
{
    if (Stage* bus = stage())
        bus->removeEventListener(CategoryEvent::SET_CATEGORY, this, &NonPickerCategory::onSetCategory);
}

// The page always slides, even for a quick change.
void NonPickerCategory::onSetCategory(CategoryEvent& event)
{
    const int page = event.category();
    Model& model = Model::instance();
    model.setSaveComplete(false);
    setActive(page == id());
    if (isActive()) model.setCurrentCategoryID(id());
    setTextPosition(placeFor(page));
    // No callback is passed, so nothing is hidden or loaded when the slide ends.
    slideFor(page, SLIDE_SECONDS);
}

}  // namespace qm
