/*
 * Builds the pages of the avatar builder in steps, then drives them through events on the stage.
 * Once the stacks are made, complete() adds the row, the catcher and the arrows and opens on the
 * chooser. Arrows, keys, swipes and the menu meet in setCategory(), which dispatches SET_CATEGORY;
 * while editing, onSetCategory() hears it and updates arrows and tracking. Body types go through
 * onBodySelect(), which keeps m_bodyTypeId, AssetManager and Model in step and swaps the live
 * stack. Listeners come in groups, which the begin, edit, start-over and dialog events switch on
 * or off.
 */
#include "picker/Picker.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "picker/ColourScreenOpen.h"
#include "picker/NonPickerCategory.h"
#include "picker/ShownOnStage.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace qm {

namespace {

const std::string AVATARS = "picker/character/img";
const std::string CATCHER_ART = "BasicBox";
// Where the palette icon stands on "flagShip", in pixels.
constexpr double COLOUR_ICON_X = 90;
constexpr double COLOUR_ICON_Y = 450;
// The first page that offers the palette icon (the pages before it dress no clothes).
constexpr int FIRST_COLOUR_PAGE = 3;

// setRequestListeners() subscribes the same handler to each of these. A type added here also needs
// a branch in onSnapshotRequest(), whose final else takes whatever is neither Facebook nor email
// for the camera roll.
const std::vector<std::string> SNAPSHOT_REQUESTS = {SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST,
                                                    SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST,
                                                    SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST};

bool onFlagShip()
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

bool isInputField(const EventDispatcher* node)
{
    // A dynamic_cast of a null pointer gives null, so an event without a target or a stage without
    // focus counts as no input field.
    const auto* field = dynamic_cast<const TextField*>(node);
    return field && field->type() == TextFieldType::Input;
}

// Letters typed into a text field are the user's text, not moves of the builder behind the dialog.
bool typedIntoTextField(const KeyboardEvent& event, const Stage& bus)
{
    return isInputField(event.target()) || isInputField(bus.focus());
}

}  // namespace

Picker::Picker()
{
    // Hidden until complete() shows it, so half-built stacks are not seen.
    setVisible(false);
    addEventListener(Event::ADDED_TO_STAGE, this, &Picker::onAddedToStage);
}

Picker::~Picker() = default;

int Picker::pageCount() const
{
    return static_cast<int>(AssetManager::instance().getCategoryData().size());
}

CategoryPtr Picker::chooser() const
{
    if (m_categories.empty() || m_categories.front().empty()) return nullptr;
    // The cast gives null when there is just one page: makePage() then makes page 0 the closing
    // page, which is no Category. Callers therefore check the result.
    return std::dynamic_pointer_cast<Category>(m_categories.front().front());
}

// Page 0 comes from the first stack whatever the body type; other pages come from the live one.
// With body type 2, page 3 is m_categories[2][3], but page 0 is m_categories[0][0]. During the
// build a stack can be shorter than m_pageTotal, hence the second size check.
PickerPagePtr Picker::pageAt(int page) const
{
    if (page == 0) return chooser();
    if (!isBodyType(m_bodyTypeId) || !isPage(page)) return nullptr;
    const auto& stack = m_categories[static_cast<std::size_t>(m_bodyTypeId)];
    return page < static_cast<int>(stack.size()) ? stack[static_cast<std::size_t>(page)] : nullptr;
}

PickerPagePtr Picker::currentPage() const
{
    return pageAt(m_category);
}

CharacterPtr Picker::currentAvatar() const
{
    if (!m_characters) return nullptr;
    // Reads the body type from Model, not m_bodyTypeId; pickCharacter() sets both together. The
    // row is made only in layOut(), so before that the result is null.
    const int bodyType = Model::instance().bodyTypeId();
    const auto& avatars = m_characters->characters();
    if (bodyType < 0 || bodyType >= static_cast<int>(avatars.size())) return nullptr;
    return avatars[static_cast<std::size_t>(bodyType)];
}

// Building, a few pages a frame

void Picker::onAddedToStage(Event&)
{
    // Being added to the stage again must not start a second build. The stage size is read only
    // here, so layout and the swipe limit keep these values after a resize.
    if (m_buildStarted) return;
    m_buildStarted = true;
    m_stageWidth = stage()->stageWidth();
    m_stageHeight = stage()->stageHeight();
    // Until this is set it is 0 and isPage() refuses every page, so early calls to setCategory()
    // do nothing.
    m_pageTotal = pageCount();
    m_building.start(*this, [this] { return buildStep(); });
}

// Each call does one thing: make a page, step to the next body type, or finish. With 2 body types
// of 3 pages it takes 9 calls: 3 pages and a step, twice, then complete().
bool Picker::buildStep()
{
    const int bodyTypes = static_cast<int>(AssetManager::instance().bodyTypesOrdered().size());
    if (m_buildBodyType >= bodyTypes) {
        complete();
        return false;
    }
    if (m_buildPage < m_pageTotal) {
        makePage(m_buildBodyType, m_buildPage++);
        reportProgress(++m_pagesMade);
    } else {
        ++m_buildBodyType;
        m_buildPage = 0;
    }
    return true;
}

void Picker::makePage(int bodyType, int page)
{
    // Page 0 opens a new stack and later pages go onto the last one. Pages must therefore be made
    // in order, one body type after another, or the stack index would no longer equal the body
    // type.
    if (page == 0) m_categories.emplace_back();
    const Model& model = Model::instance();
    const std::string& type = AssetManager::instance().getCategoryData()[static_cast<std::size_t>(page)];
    PickerPagePtr made;
    // The last entry of the category data becomes the closing page; those before it are item
    // pages.
    if (page < m_pageTotal - 1) {
        auto itemPage = std::make_shared<Category>(page, bodyType, type, model.getCategoryTitle(page),
                                                   model.getGridMode(page), model.getModeTogglable(page));
        addChild(itemPage);
        itemPage->config();
        made = itemPage;
    } else {
        auto savePage = std::make_shared<NonPickerCategory>(page, type, model.getNPCategoryTitle(page));
        addChild(savePage);
        savePage->config();
        made = savePage;
    }
    m_categories.back().push_back(made);
    Model::instance().addCategory(bodyType, made);
    if (page == 1) made->setTextPosition(PickerPage::BELOW_PLACE);
}

void Picker::reportProgress(int pagesMade) const
{
    // With 2 body types of 5 pages the total is 10, so the third page reports 0.4 + 0.5 * 3 / 10 =
    // 0.55. PROGRESS_SHARE is a double and comes first, so the division keeps its fraction.
    const int total = m_pageTotal * static_cast<int>(AssetManager::instance().bodyTypesOrdered().size());
    if (const auto document = AssetManager::instance().document())
        document->updateProgress(PROGRESS_START + PROGRESS_SHARE * pagesMade / total);
}

// The order matters: layOut() creates the row that dressRow() fills and pickCharacter() reads.
// pickCharacter() is called directly because onBodySelect() refuses until m_built is set. The page
// listeners are still off, so setCategory(0) does not reach onSetCategory() and tracks no view.
// CREATION_COMPLETE goes last, when its listeners find the builder ready.
void Picker::complete()
{
    layOut();
    dressRow();
    setVisible(true);
    setPermanentListeners();
    showOnlyChooser();
    pickCharacter(0);
    m_built = true;
    setCategory(0);
    Model::instance().setBodyTypeId(0);
    CategoryEvent done(CategoryEvent::CREATION_COMPLETE);
    stage()->dispatchEvent(done);
}

void Picker::layOut()
{
    const LayoutRecord place = Model::instance().appConfig().layout(AVATARS);
    m_characters = std::make_shared<Characters>(place.number("scale"));
    m_characters->setBaseX(place.pixels("xPos", m_stageWidth));
    m_characters->setBaseY(place.pixels("yPos", m_stageHeight));
    m_characters->setLeftX(place.pixels("leftX", m_stageWidth));
    m_characters->setRightX(place.pixels("rightX", m_stageWidth));
    m_characters->setUpY(place.pixels("upY", m_stageHeight));
    addChild(m_characters);

    m_pressCatcher = ArtLibrary::instance().create(CATCHER_ART);
    // Missing art leaves a plain sprite, so the pointer is set for the calls below and for
    // stackChildren().
    if (!m_pressCatcher) m_pressCatcher = std::make_shared<Sprite>();
    m_pressCatcher->setWidth(m_stageWidth);
    m_pressCatcher->setHeight(m_stageHeight);
    m_pressCatcher->setAlpha(0);
    addChild(m_pressCatcher);

    m_arrows.build(*this, m_stageWidth, m_stageHeight);
    makeColourIcon();
    // Has to follow the other steps: it sorts the objects that they made and added.
    stackChildren();
}

void Picker::makeColourIcon()
{
    // Made in every environment because updateArrows() uses it unchecked. Off the flag ship it
    // gets no parent, so making it visible there shows nothing, and stackChildren() leaves it out.
    m_colourIcon = std::make_shared<ColorPicker>();
    Model::instance().setColorPicker(m_colourIcon);
    if (!onFlagShip()) return;
    m_colourIcon->setPosition(COLOUR_ICON_X, COLOUR_ICON_Y);
    m_colourIcon->setVisible(false);
    addChild(m_colourIcon);
}

// Bottom to top: the catcher, the row, the pages in the order they were made, the arrows, the palette icon;
// anything added into the builder by others (the toolbar) stays above them all, so the catcher covers neither
// the chooser nor the toolbar.
void Picker::stackChildren()
{
    std::vector<DisplayObject*> order = {m_pressCatcher.get(), m_characters.get()};
    for (const auto& stack : m_categories)
        for (const auto& page : stack) order.push_back(page.get());
    for (const auto& arrow : {m_arrows.nextPage(), m_arrows.prevPage(), m_arrows.nextItem(), m_arrows.prevItem()})
        order.push_back(arrow.get());
    if (m_colourIcon->parent() == this) order.push_back(m_colourIcon.get());
    // Filling the places from 0 upwards keeps those already set, and pushes children outside the
    // list above the sorted ones.
    for (std::size_t index = 0; index < order.size(); ++index) setChildIndex(order[index], static_cast<int>(index));
}

void Picker::dressRow()
{
    m_characters->config(CharacterItem::BODIES);
    const auto& avatars = m_characters->characters();
    // One index serves for the stack and the avatar, so each page dresses the avatar of its own
    // body type. The loop ends with the shorter of the two lists.
    for (std::size_t bodyType = 0; bodyType < m_categories.size() && bodyType < avatars.size(); ++bodyType)
        for (const auto& page : m_categories[bodyType]) page->setCharacter(avatars[bodyType]);
    for (const auto& avatar : avatars) avatar->setDefaultBody();
}

// The first pages of the other stacks stay as this leaves them, hidden and without listeners,
// since setStackLive() starts at page 1.
void Picker::showOnlyChooser()
{
    for (const auto& stack : m_categories)
        for (const auto& page : stack) {
            page->setVisible(false);
            page->clearListeners();
            page->clearGlobalListeners();
        }
    if (const auto first = chooser()) {
        first->setVisible(true);
        first->setListeners();
        first->setGlobalListeners();
    }
}

// Records the choice without touching the stacks. onBodySelect() adds that part; complete() and
// onStartOver() use this alone and leave the pages as they are.
void Picker::pickCharacter(int bodyType)
{
    m_bodyTypeId = bodyType;
    AssetManager::instance().setBodyTypeById(bodyType);
    Model& model = Model::instance();
    model.setBodyTypeId(bodyType);
    const auto& avatars = m_characters->characters();
    if (bodyType < static_cast<int>(avatars.size())) model.setCharacter(avatars[static_cast<std::size_t>(bodyType)]);
}

// Moving between pages and body types

void Picker::onBodySelect(int bodyType)
{
    if (!m_built || !isBodyType(bodyType)) return;
    pickCharacter(bodyType);
    // Each stack is set, also when the body type has not changed. With 3 stacks and body type 1,
    // stacks 0 and 2 go silent and 1 goes live.
    for (int each = 0; each < bodyTypeCount(); ++each) setStackLive(each, each == bodyType);
}

// The first page of every stack keeps its state: the chooser serves them all.
void Picker::setStackLive(int bodyType, bool live)
{
    const auto& stack = m_categories[static_cast<std::size_t>(bodyType)];
    for (std::size_t page = 1; page < stack.size(); ++page) {
        PickerPage& each = *stack[page];
        if (live) {
            each.setListeners();
            each.setGlobalListeners();
        } else {
            each.clearListeners();
            each.clearGlobalListeners();
        }
        // The pages of a live stack become visible together, not just the current one.
        each.setVisible(live);
    }
}

void Picker::setCategory(int page, bool quick)
{
    if (!isPage(page)) return;
    // Stored before the dispatch, so listeners that ask category() already get the new page.
    // Setting the current page again still sends the event.
    m_category = page;
    CategoryEvent change(CategoryEvent::SET_CATEGORY, page, quick);
    stage()->dispatchEvent(change);
    checkCarouselMode(page);
}

void Picker::nextCategory()
{
    if (m_category == 0) {
        // Leaving the chooser first takes over its selection, so that the stack of the chosen body
        // type is live before page 1 opens. The view is tracked afterwards because
        // trackBodyTypeView() reads the body type from Model.
        if (const auto first = chooser()) onBodySelect(first->selectedItem());
        if (Model::instance().environment() == Model::MOBILE_APP) trackBodyTypeView();
    }
    // On the last page this sets the same page again: with 5 pages, min(4 + 1, 4) is 4.
    setCategory(std::min(m_category + 1, m_pageTotal - 1));
}

// Going back ends at page 1 and does not return to the chooser: 2 becomes 1, 1 stays 1, and 0
// stays 0 after taking over the chooser's selection. setCategory() runs in each case, so
// SET_CATEGORY is sent even without a move.
void Picker::prevCategory()
{
    if (m_category > 1) {
        --m_category;
    } else if (m_category == 0) {
        if (const auto first = chooser()) onBodySelect(first->selectedItem());
    }
    setCategory(m_category);
}

// On the chooser an item is a body type, so moving along it must also select that type and swap
// stacks. On other pages only the page itself moves.
void Picker::nextItem()
{
    if (m_category == 0) {
        if (const auto first = chooser()) {
            first->nextItem();
            onBodySelect(first->selectedItem());
        }
        return;
    }
    if (const auto page = currentPage()) page->nextItem();
}

void Picker::prevItem()
{
    if (m_category == 0) {
        if (const auto first = chooser()) {
            first->prevItem();
            onBodySelect(first->selectedItem());
        }
        return;
    }
    if (const auto page = currentPage()) page->prevItem();
}

void Picker::trackBodyTypeView()
{
    const auto& names = AssetManager::instance().bodyTypeNames();
    const int bodyType = Model::instance().bodyTypeId();
    if (bodyType >= 0 && bodyType < static_cast<int>(names.size()))
        Tracking::instance().trackPageView(names[static_cast<std::size_t>(bodyType)]);
}

void Picker::checkCarouselMode(int page)
{
    const auto shown = pageAt(page);
    // The item arrows go on the closing page everywhere, and on grid pages only on the flag ship.
    const bool hidden = page == m_pageTotal - 1 || (shown && shown->gridMode() && onFlagShip());
    m_arrows.showItemArrows(!hidden);
}

void Picker::updateArrows(int page)
{
    m_arrows.showNextPage(page != m_pageTotal - 1);
    // Disabled on page 1 as well as 0, matching prevCategory(), which does not go below 1. In a
    // stack of 8 pages the palette icon shows on pages 3 to 6.
    m_arrows.enablePrevPage(page > 1);
    m_colourIcon->setVisible(page >= FIRST_COLOUR_PAGE && page != m_pageTotal - 1);
}

// Listener phases

void Picker::setPermanentListeners()
{
    // Added once by complete() and kept through every flow, because these events are what start,
    // pause and end editing. Presses are heard only off the flag ship, so swipes exist only there.
    Stage& bus = *stage();
    bus.addEventListener(CharacterEvent::START_OVER, this, &Picker::onStartOver);
    bus.addEventListener(EditCharacterEvent::BEGIN_EDITING, this, &Picker::onBeginEditing);
    bus.addEventListener(CharacterEvent::BEGIN, this, &Picker::onBegin);
    bus.addEventListener(CategoryEvent::EDIT_AVATAR, this, &Picker::onEditAvatar);
    bus.addEventListener(SaveShareEvent::SHOW_BG_SCRIM, this, &Picker::onBackgroundScreen);
    bus.addEventListener(SaveShareEvent::HIDE_BG_SCRIM, this, &Picker::onBackgroundScreen);
    bus.addEventListener(CategoryEvent::GRID_MODE, this, &Picker::onModeChange);
    bus.addEventListener(CategoryEvent::STRIP_MODE, this, &Picker::onModeChange);
    bus.addEventListener(ColorEvent::SHOW_COLORIZE_SCRIM, this, &Picker::onColourScreen);
    bus.addEventListener(ColorEvent::HIDE_COLORIZE_SCRIM, this, &Picker::onColourScreen);
    if (!onFlagShip()) addEventListener(MouseEvent::MOUSE_DOWN, this, &Picker::onPress);
}

void Picker::setRequestListeners(bool on)
{
    Stage& bus = *stage();
    for (const std::string& type : SNAPSHOT_REQUESTS) {
        if (on)
            bus.addEventListener(type, this, &Picker::onSnapshotRequest);
        else
            bus.removeEventListener(type, this, &Picker::onSnapshotRequest);
    }
    if (on) {
        bus.addEventListener(SaveShareEvent::SAVE_REQUEST_XML, this, &Picker::onSaveRequest);
        bus.addEventListener(CharacterEvent::UNDO, this, &Picker::onUndo);
    } else {
        bus.removeEventListener(SaveShareEvent::SAVE_REQUEST_XML, this, &Picker::onSaveRequest);
        bus.removeEventListener(CharacterEvent::UNDO, this, &Picker::onUndo);
    }
}

void Picker::setPageListeners(bool on)
{
    Stage& bus = *stage();
    if (on) {
        bus.addEventListener(CategoryEvent::CHANGE_CATEGORY, this, &Picker::onChangeCategory);
        bus.addEventListener(CategoryEvent::SET_CATEGORY, this, &Picker::onSetCategory, PAGE_PRIORITY);
    } else {
        bus.removeEventListener(CategoryEvent::CHANGE_CATEGORY, this, &Picker::onChangeCategory);
        bus.removeEventListener(CategoryEvent::SET_CATEGORY, this, &Picker::onSetCategory);
    }
}

void Picker::setItemRouting(bool on)
{
    if (on)
        stage()->addEventListener(CharacterEvent::SET_ITEM, this, &Picker::onSetItem);
    else
        stage()->removeEventListener(CharacterEvent::SET_ITEM, this, &Picker::onSetItem);
}

void Picker::setKeys(bool on)
{
    if (on)
        stage()->addEventListener(KeyboardEvent::KEY_UP, this, &Picker::onKeyUp);
    else
        stage()->removeEventListener(KeyboardEvent::KEY_UP, this, &Picker::onKeyUp);
}

void Picker::setArrowClicks(bool on)
{
    for (const auto& arrow : {m_arrows.nextPage(), m_arrows.prevPage(), m_arrows.nextItem(), m_arrows.prevItem()}) {
        if (on)
            arrow->addEventListener(MouseEvent::CLICK, this, &Picker::onArrowClick);
        else
            arrow->removeEventListener(MouseEvent::CLICK, this, &Picker::onArrowClick);
    }
}

// Switches on the five groups that the flows control. Callers run it before setCategory(), so that
// the SET_CATEGORY it sends reaches onSetCategory().
void Picker::startEditing()
{
    setRequestListeners(true);
    setPageListeners(true);
    setItemRouting(true);
    setKeys(true);
    setArrowClicks(true);
}

// Page handling

void Picker::onSetCategory(CategoryEvent& event)
{
    const int page = event.category();
    if (!isPage(page)) return;
    // The page comes from the event, so a SET_CATEGORY that other code dispatches moves the
    // builder too. This is also why the range is checked again.
    m_category = page;
    if (m_characters) m_characters->bringToTop(Model::instance().character());
    updateArrows(page);
    checkCarouselMode(page);
    // The mobile app tracks the body type on leaving the chooser instead, in nextCategory() and
    // onChangeCategory().
    if (Model::instance().environment() != Model::MOBILE_APP)
        Tracking::instance().trackPageView(AssetManager::instance().getCategoryData()[static_cast<std::size_t>(page)]);
}

void Picker::onChangeCategory(CategoryEvent& event)
{
    if (!isPage(event.category())) return;
    // Has to run before setCategory(), which overwrites the m_category that shows whether the
    // chooser is being left.
    if (Model::instance().environment() == Model::MOBILE_APP && m_category == 0 && event.category() > 0)
        trackBodyTypeView();
    setCategory(event.category(), event.quick());
}

void Picker::onModeChange(CategoryEvent& event)
{
    checkCarouselMode(event.category());
}

void Picker::onSetItem(CharacterEvent& event)
{
    const std::string& category = event.category();
    if (category.empty()) return;
    // For bodies the item id is the body type itself, so this selects a stack and dresses nobody.
    if (category == CharacterEvent::BODIES) {
        onBodySelect(event.itemId());
        return;
    }
    // The item goes to the avatar the event names, which need not be the live one. The id is
    // checked against the stacks and then against the row, as the two lists can differ in length.
    if (!m_characters || !isBodyType(event.bodyTypeId())) return;
    const auto& avatars = m_characters->characters();
    if (event.bodyTypeId() >= static_cast<int>(avatars.size())) return;
    Character& avatar = *avatars[static_cast<std::size_t>(event.bodyTypeId())];
    if (event.select())
        avatar.addCharacterItem(category, event.bodypart(), event.itemId(), true);
    else
        avatar.removeCharacterItem(category, event.bodypart(), event.itemId(), true);
    avatar.listenForAssetLoads();
}

void Picker::onUndo(CharacterEvent&)
{
    if (const auto avatar = currentAvatar()) avatar->undo();
}

void Picker::onSaveRequest(SaveShareEvent& event)
{
    // A request without a name saves under an empty one.
    if (const auto avatar = currentAvatar()) avatar->save(event.data().characterName.value_or(""));
}

void Picker::onSnapshotRequest(SaveShareEvent& event)
{
    const auto avatar = currentAvatar();
    if (!avatar) return;
    if (event.type() == SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST)
        avatar->getFaceBookSnapShot();
    else if (event.type() == SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST)
        avatar->getEmailSnapShot();
    else
        avatar->getCameraRollSnapShot();
}

// Flows

void Picker::onBegin(CharacterEvent&)
{
    // With the page listeners on, setCategory(0) brings the page arrows up to date through
    // onSetCategory(). The chooser's selection then makes its stack live, since until now no other
    // page may have been shown.
    startEditing();
    setCategory(0);
    const auto first = chooser();
    if (first) onBodySelect(first->selectedItem());
    for (const auto& avatar : m_characters->characters()) avatar->setDefaultBody();
    if (first) first->showAllStageElements();
    for (const auto& avatar : m_characters->characters()) avatar->moveBy(0, 0);
    CharacterEvent unavailable(CharacterEvent::UNDO_UNAVAILABLE);
    stage()->dispatchEvent(unavailable);
}

// The edited avatar starts with no undo states: the states of an earlier avatar are not this one's past.
void Picker::onBeginEditing(EditCharacterEvent& event)
{
    const int bodyType = event.bodyTypeId();
    // The checks come before the first change, so an event with a bad body type, page or no data
    // leaves the builder as it was.
    if (!isBodyType(bodyType) || !isPage(event.category()) || event.data().isNone()) return;
    startEditing();
    onBodySelect(bodyType);
    // Marked before the pages move, because nextCategory() asks the chooser for its selected item
    // when it leaves page 0.
    if (const auto first = chooser()) first->carousel()->markItem(bodyType);
    setCategory(event.category(), true);
    // Editing opens one page past the one in the event: category 2 ends on page 3, and the last
    // page stays the last.
    nextCategory();
    Character& avatar = *m_characters->characters()[static_cast<std::size_t>(bodyType)];
    avatar.setVisible(true);
    avatar.clearUndo();
    CharacterEvent unavailable(CharacterEvent::UNDO_UNAVAILABLE);
    stage()->dispatchEvent(unavailable);
    auto data = std::make_shared<pugi::xml_document>();
    // append_copy() copies the whole element into a document of its own, so the avatar's data does
    // not depend on the event's document.
    data->append_copy(event.data().element());
    avatar.setCharacterData(data);
    avatar.refreshBitmap(false);
}

// Requests and page changes work here while keys and arrow clicks rest; item routing is left as it
// was.
void Picker::onEditAvatar(CategoryEvent&)
{
    setRequestListeners(true);
    setPageListeners(true);
    setKeys(false);
    setArrowClicks(false);
}

void Picker::onStartOver(CharacterEvent&)
{
    // Switched off before setCategory(0) below, so that return to the chooser updates no page
    // arrows and tracks no view.
    setRequestListeners(false);
    setPageListeners(false);
    setItemRouting(false);
    m_characters->putAvatarsBeneathWindow();
    for (const auto& stack : m_categories)
        for (const auto& page : stack)
            if (const auto itemPage = std::dynamic_pointer_cast<Category>(page)) itemPage->startOver();
    pickCharacter(0);
    setCategory(0);
}

void Picker::onBackgroundScreen(SaveShareEvent& event)
{
    const bool open = event.type() == SaveShareEvent::SHOW_BG_SCRIM;
    // The background screen stops item choices as well as keys; the colour screen below stops only
    // the keys.
    setItemRouting(!open);
    setKeys(!open);
}

void Picker::onColourScreen(ColorEvent& event)
{
    setKeys(event.type() == ColorEvent::HIDE_COLORIZE_SCRIM);
}

// Input

void Picker::onKeyUp(KeyboardEvent& event)
{
    // Keys are heard on the stage, so they arrive even when the builder is not shown or the user
    // is typing; both cases are dropped.
    if (!shownOnStage(*this) || typedIntoTextField(event, *stage())) return;
    switch (event.keyCode()) {
    case KeyboardEvent::A:
    case KeyboardEvent::LEFT:
        prevItem();
        break;
    case KeyboardEvent::D:
    case KeyboardEvent::RIGHT:
        nextItem();
        break;
    case KeyboardEvent::W:
    case KeyboardEvent::UP:
        prevCategory();
        break;
    case KeyboardEvent::S:
    case KeyboardEvent::DOWN:
        nextCategory();
        break;
    default:
        break;
    }
}

void Picker::onArrowClick(MouseEvent& event)
{
    const auto* clicked = event.currentTarget();
    if (clicked == m_arrows.nextPage().get())
        nextCategory();
    else if (clicked == m_arrows.prevPage().get())
        prevCategory();
    else if (clicked == m_arrows.nextItem().get())
        nextItem();
    else if (clicked == m_arrows.prevItem().get())
        prevItem();
}

void Picker::onPress(MouseEvent& event)
{
    // A press over the open colour screen is the screen's: the page beneath stays where it is.
    if (!shownOnStage(*this) || colourScreenOpen() ||
        globalToLocal({event.stageX(), event.stageY()}).y >= SWIPE_AREA * m_stageHeight)
        return;
    // Both points start equal, so a frame before the first move measures 0 against 0 and
    // followFinger() leaves the page alone. On a stage 1000 high, presses from y = 750 down did
    // not get this far.
    m_pressPoint = m_pointer = {event.stageX(), event.stageY()};
    Stage& bus = *stage();
    // Move and release are heard on the stage, so the drag goes on when the pointer leaves the
    // builder. onRelease() takes both off again.
    bus.addEventListener(MouseEvent::MOUSE_MOVE, this, &Picker::onPointerMove);
    bus.addEventListener(MouseEvent::MOUSE_UP, this, &Picker::onRelease);
    m_following = Clock::instance().onFrame(*this, [this] { followFinger(); });
}

void Picker::onPointerMove(MouseEvent& event)
{
    m_pointer = {event.stageX(), event.stageY()};
}

void Picker::followFinger()
{
    const auto page = currentPage();
    // The page follows only a mainly vertical drag: from (100, 300) to (110, 340) is 40 against
    // 10, so it moves; an equal distance both ways does not count.
    if (page && std::abs(m_pointer.y - m_pressPoint.y) > std::abs(m_pointer.x - m_pressPoint.x))
        page->fingerCategory(m_pressPoint.y, m_pointer.y);
}

void Picker::onRelease(MouseEvent& event)
{
    // Cancelled first, so no later frame drags a page that is being changed or put back.
    m_following.cancel();
    Stage& bus = *stage();
    bus.removeEventListener(MouseEvent::MOUSE_MOVE, this, &Picker::onPointerMove);
    bus.removeEventListener(MouseEvent::MOUSE_UP, this, &Picker::onRelease);
    const double dx = event.stageX() - m_pressPoint.x;
    const double dy = event.stageY() - m_pressPoint.y;
    // Up by 40 with 20 sideways turns to the next page; up by 40 with 60 sideways, or by exactly
    // 30, does not. A refused swipe ends in resetPos(), which undoes what followFinger() moved.
    if (std::abs(dy) > SWIPE_MIN && std::abs(dx) < SWIPE_MAX_ACROSS && !Model::instance().textFieldFocus() &&
        !colourScreenOpen()) {
        if (dy < 0)
            nextCategory();
        else
            prevCategory();
        return;
    }
    if (const auto page = currentPage()) page->resetPos();
}

}  // namespace qm
