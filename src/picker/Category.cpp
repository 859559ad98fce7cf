/*
 * Runs one item page, from building its label and carousel to answering the events that reach it
 * over the stage. config must come first, since it makes the carousel that setCharacter fills with
 * tiles, and setCharacter then turns on the global listeners. From there a category change decides
 * whether the page is active, and only becomeActive adds the listeners for random picks and
 * swipes. The grid flag is shared state: it steers the label's place, what an arrival does and how
 * the arrows step.
 */
#include "picker/Category.h"

#include "character/CharacterWardrobe.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "picker/ColourScreenOpen.h"
#include "picker/ShownOnStage.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/tween/Tweener.h"

#include <cmath>

namespace qm {

namespace {

const std::string LABEL = "picker/category/itemlabel";
const std::string CAROUSEL = "picker/category/carousel/<env>";

// A page that slides away early gives up the page listeners at once; the page priority keeps the pages ahead
// of the listeners that read the current page.
constexpr int PAGE_PRIORITY = 100;

}  // namespace

Category::Category(int id, int bodyTypeId, std::string type, std::string titleText, bool gridMode,
                   bool modeTogglable)
    : PickerPage(id, std::move(type)), m_bodyTypeId(bodyTypeId), m_titleText(std::move(titleText)),
      m_gridMode(gridMode), m_startGridMode(gridMode), m_modeTogglable(modeTogglable)
{
}

Category::~Category() = default;

void Category::config()
{
    m_label = std::make_shared<CharacterItemLabel>();
    m_label->setTitle("");
    const LayoutRecord labelPlace = Model::instance().appConfig().layout(LABEL);
    addChild(m_label);
    configPage(m_titleText);
    m_label->setPosition(labelPlace.pixels("xPos", stageWidth()), labelPlace.pixels("yPos", stageHeight()));
    m_label->setLeftX(labelPlace.pixels("leftX", stageWidth()));
    m_label->setRightX(labelPlace.pixels("rightX", stageWidth()));
    m_label->setUpY(labelPlace.pixels("upY", stageHeight()));
    m_label->setScale(labelPlace.number("scale"));
    // slideLabel adds its grid offsets to the label's home position, so the home is set only after
    // the label has been placed.
    m_label->setHomeValues();
    configCarousel();
}

void Category::configCarousel()
{
    const ConfigReader settings = Model::instance().appConfig();
    const LayoutRecord strip = settings.attributes(CAROUSEL + "/strip");
    const LayoutRecord grid = settings.attributes(CAROUSEL + "/grid");
    const double scale = strip.number("scale");
    m_carousel = std::make_shared<Carousel>(categoryType());
    m_carousel->setScale(scale);
    m_carousel->setCategoryId(id());
    // Positions are divided by the scale because the carousel itself is scaled: an xPos of 0.5 on
    // a stage 1000 wide at scale 0.8 gives 625, and 625 * 0.8 is 500 on the stage again.
    m_carousel->setStripBaseX(strip.number("xPos") * stageWidth() / scale);
    m_carousel->setStripBaseY(strip.number("yPos") * stageHeight() / scale);
    m_carousel->setGridBaseX(grid.pixels("xPos", stageWidth()) / scale);
    m_carousel->setGridBaseY(grid.pixels("yPos", stageHeight()) / scale);
    m_carousel->setGridRows(grid.integer("rows"));
    m_carousel->setGridCols(grid.integer("cols"));
    m_carousel->setMarksChanged([this] { showWorn(); });
    m_carousel->addEventListener(CategoryEvent::GRID_MODE, this, &Category::onGridMode);
    m_carousel->addEventListener(CategoryEvent::STRIP_MODE, this, &Category::onStripMode);
    addChild(m_carousel);
}

void Category::setCharacter(const CharacterPtr& avatar)
{
    PickerPage::setCharacter(avatar);
    m_items = CharacterWardrobe::makeCategory(m_bodyTypeId, categoryType());
    m_carousel->config(m_modeTogglable);
    for (const ThumbRecordPtr& record : AssetManager::instance().getThumbArray(m_bodyTypeId, categoryType()))
        m_carousel->prepTile(*record);
    m_carousel->setBodyTypeId(m_bodyTypeId);
    setGlobalListeners();
    // Goes by the mode given at construction, not the one the user last toggled to. It comes after
    // the carousel's config because setGridMode engages the grid only when configed() is true.
    setGridMode(m_startGridMode);
}

void Category::setGridMode(bool value)
{
    m_gridMode = value;
    // With a carousel that is not configured yet, a true value is only recorded in m_gridMode.
    if (!value || !m_carousel->configed()) return;
    m_carousel->engageGridMode();
    if (m_carousel->paginator()) m_carousel->paginator()->changePage(1);
}

void Category::setGlobalListeners()
{
    Stage* bus = stage();
    if (!bus) return;
    bus->addEventListener(CategoryEvent::SET_CATEGORY, this, &Category::onSetCategory, PAGE_PRIORITY);
    bus->addEventListener(CharacterEvent::SET_ITEM, this, &Category::onSetItem);
}

void Category::clearGlobalListeners()
{
    Stage* bus = stage();
    if (!bus) return;
    bus->removeEventListener(CategoryEvent::SET_CATEGORY, this, &Category::onSetCategory);
    bus->removeEventListener(CharacterEvent::SET_ITEM, this, &Category::onSetItem);
}

void Category::setListeners()
{
    Stage* bus = stage();
    if (!bus) return;
    bus->addEventListener(CategoryEvent::RANDOM_ITEM, this, &Category::onRandomItem);
    // On "flagShip" the page takes no swipes, so the pointer listeners are left out;
    // clearListeners makes the same three removals in either case.
    if (Model::instance().environment() == Model::FLAG_SHIP) return;
    bus->addEventListener(MouseEvent::MOUSE_DOWN, this, &Category::onStagePress);
    bus->addEventListener(MouseEvent::MOUSE_UP, this, &Category::onStageRelease);
}

void Category::clearListeners()
{
    Stage* bus = stage();
    if (!bus) return;
    bus->removeEventListener(CategoryEvent::RANDOM_ITEM, this, &Category::onRandomItem);
    bus->removeEventListener(MouseEvent::MOUSE_DOWN, this, &Category::onStagePress);
    bus->removeEventListener(MouseEvent::MOUSE_UP, this, &Category::onStageRelease);
}

void Category::nextItem()
{
    m_carousel->nextItem();
    if (m_gridMode) m_carousel->nextPage();
}

void Category::prevItem()
{
    m_carousel->prevItem();
    if (m_gridMode) m_carousel->prevPage();
}

void Category::showAllStageElements()
{
    showPageElements(true);
}

void Category::startOver()
{
    m_carousel->resetToDefault();
    const auto& tiles = m_carousel->tiles();
    // A page without tiles falls back to item 0.
    m_selectedItem = tiles.empty() ? 0 : tiles.front()->id();
}

void Category::showPageElements(bool shown)
{
    m_label->setVisible(shown);
    m_carousel->setVisible(shown);
    // Hiding covers only the label and the carousel. The title is left as it is, because a page
    // that is not active still places its title for the page being shown.
    if (shown) title()->setVisible(true);
}

void Category::onSetCategory(CategoryEvent& event)
{
    const int page = event.category();
    // The listeners go on each change and becomeActive puts them back, so a page that stays active
    // does not add them on top of the old ones, and one that slides away stops hearing swipes.
    clearListeners();
    // Pages in different stacks can share an id, so the model's body type has to be current before
    // this event is sent.
    const bool ownStack = m_bodyTypeId == Model::instance().bodyTypeId();
    // The body chooser is the first page of every stack.
    const bool chooser = id() == 0 && m_bodyTypeId == 0 && page == 0;
    setActive((page == id() && ownStack) || chooser);
    // A page with the requested id in another stack matches neither branch, and its title keeps
    // its place.
    if (isActive())
        becomeActive();
    else if (page != id())
        setTextPosition(placeFor(page));

    // A leaving page hands its hiding to the slide as a callback, so its label and carousel are
    // not hidden at once. A quick change slides in 0 seconds and calls arrive directly.
    if (!isActive()) {
        slideFor(page, SLIDE_SECONDS, [this] { showPageElements(false); });
    } else if (event.quick()) {
        slideFor(page, 0);
        arrive(true);
    } else {
        slideFor(page, SLIDE_SECONDS, [this] { arrive(false); });
    }
}

// Showing the elements here undoes the hiding from the last time the page slid away. m_gridMode
// must already hold the page's mode, since slideLabel reads it.
void Category::becomeActive()
{
    Model::instance().setCurrentCategoryID(id());
    setListeners();
    slideLabel();
    showAllStageElements();
    setTextPosition(CURRENT_PLACE);
}

// In grid mode the avatar steps aside (and on the phones up, clear of the grid's rows); its name goes with it.
void Category::slideLabel()
{
    TweenProperties goal;
    // With a home x of 500 and a leftX of -120, the label goes to 380 in grid mode and back to 500
    // in strip mode.
    goal.x = m_label->homeX() + (m_gridMode ? m_label->leftX() : 0);
    goal.y = m_label->homeY() + (m_gridMode ? m_label->upY() : 0);
    Tweener::instance().to(*m_label, LABEL_SECONDS, goal, ease::inOutExpo);
}

// Arriving at a strip page wears its centred item; a grid page and a quick arrival choose nothing.
void Category::arrive(bool quick)
{
    if (!m_gridMode && !quick) m_carousel->setItem(true);
    m_carousel->loadAssets();
}

void Category::onSetItem(CharacterEvent& event)
{
    // The event comes over the shared stage, so pages of other types and other body types hear it
    // too; both values must match.
    if (event.category() != categoryType() || event.bodyTypeId() != m_bodyTypeId) return;
    if (!event.select()) {
        showWorn();
        return;
    }
    m_selectedItem = event.itemId();
    m_label->setText(event.name());
}

// The label names what the avatar wears on this page, and the choice follows the marked tile, so that the
// body chooser confirms the body type it shows.
void Category::showWorn()
{
    const CarouselItemPtr worn = m_carousel->wornTile();
    // With no worn tile the last choice stays in m_selectedItem while the label goes blank.
    if (worn) m_selectedItem = worn->id();
    m_label->setText(worn ? worn->displayName() : "");
}

void Category::onRandomItem(CategoryEvent& event)
{
    // Comparing the id alone is enough, because this listener is held only while the page is
    // active.
    if (event.category() == id()) m_carousel->pickRandom();
}

void Category::onGridMode(CategoryEvent&)
{
    // The mode must change before slideLabel, which picks the label's goal from m_gridMode.
    setGridMode(true);
    slideLabel();
}

void Category::onStripMode(CategoryEvent&)
{
    // The flag is set directly and the carousel switched below, because setGridMode(false) would
    // not touch the carousel.
    m_gridMode = false;
    slideLabel();
    m_carousel->engageStripMode();
}

void Category::onStagePress(MouseEvent& event)
{
    if (isActive()) m_pressPoint = {event.stageX(), event.stageY()};
}

void Category::onStageRelease(MouseEvent& event)
{
    if (!isActive() || !shownOnStage(*this) || colourScreenOpen()) return;
    const double dx = event.stageX() - m_pressPoint.x;
    const double dy = event.stageY() - m_pressPoint.y;
    const double pageY = globalToLocal({event.stageX(), event.stageY()}).y;
    // A swipe must move more than 30 sideways and less than 50 up or down, and end in the top
    // three quarters of the stage. On a stage 800 high, a dx of -31 with a dy of 49 released at
    // page y 599 counts and steps to the next item; at y 600 it does not.
    if (std::abs(dx) <= SWIPE_MIN_X || std::abs(dy) >= SWIPE_MAX_Y || pageY >= SWIPE_AREA * stageHeight()) return;
    if (dx < 0)
        nextItem();
    else
        prevItem();
}

}  // namespace qm
