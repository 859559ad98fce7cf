/*
 * Keeps the thumbnails of one picker category on a circular strip or in grid pages, and turns
 * clicks, steps and random picks into a choice. A choice first shifts the strip until its tile is
 * the centre, then selectTile moves the marks and sends SET_ITEM over the stage; a notice arriving
 * from the stage takes the same route through markItem, without SET_ITEM. m_selectedPos ties these
 * together as the index of the centre tile, in the grid as well. prepTile also queues each tile
 * for loading, and nothing is fetched until loadAssets starts the chains that empty the queue.
 */
#include "picker/Carousel.h"

#include "character/RandomCharacter.h"
#include "core/events/CarouselEvent.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/events/DataEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <random>

namespace qm {

namespace {

const std::string VIEW_ALL_BTN = "picker/category/viewAllBtn";
const std::string CLOSE_BTN = "picker/category/closeBtn";
const std::string PAGINATOR = "picker/category/paginator";

}  // namespace

Carousel::Carousel(std::string categoryType)
    : m_categoryType(std::move(categoryType)), m_random(RandomCharacter::seeded(std::random_device{}()))
{
}

Carousel::~Carousel() = default;

// Decides two things: a click on a chosen tile passes wear as true again in onTileReleased, and
// selectTile shows no remove mark.
bool Carousel::isSingleChoice() const
{
    return m_categoryType.empty() || m_categoryType == CharacterEvent::BODIES ||
           m_categoryType == CharacterEvent::SKIN || m_categoryType == CharacterEvent::EXPRESSION;
}

void Carousel::setGridRows(int rows)
{
    // engageGridMode divides by rows times columns, so zero must not get through.
    m_gridRows = std::max(1, rows);
}

void Carousel::setGridCols(int cols)
{
    m_gridCols = std::max(1, cols);
}

void Carousel::config(bool modeTogglable)
{
    m_modeTogglable = modeTogglable;
    m_viewAllBtn = makeButton(VIEW_ALL_BTN);
    m_viewAllBtn->setVisible(modeTogglable);
    m_viewAllBtn->addEventListener(MouseEvent::CLICK, this, &Carousel::onViewAll);

    m_paginator = std::make_shared<Paginator>();
    m_paginator->setTitle(Model::instance().appConfig().text(PAGINATOR + "/title"));
    place(*m_paginator, PAGINATOR);
    m_paginator->setVisible(false);
    // Page changes reach the tiles through this listener alone; nextPage, prevPage and pickRandom
    // just tell the paginator.
    m_paginator->addEventListener(Paginator::PAGE_CHANGE, this, &Carousel::onPageChange);
    addChild(m_paginator);

    m_closeBtn = makeButton(CLOSE_BTN);
    m_closeBtn->setVisible(false);
    m_closeBtn->addEventListener(MouseEvent::CLICK, this, &Carousel::onClose);

    if (auto* bus = stage()) {
        bus->addEventListener(CarouselEvent::SET_CAROUSEL_ITEM, this, &Carousel::onSetCarouselItem);
        bus->addEventListener(CarouselEvent::CLEAR_CAROUSEL_ITEMS, this, &Carousel::onClearCarouselItems);
    }
    m_configed = true;
}

BasicBtnPtr Carousel::makeButton(const std::string& controlPath)
{
    BasicBtnPtr button = BasicBtn::configured(controlPath);
    place(*button, controlPath);
    addChild(button);
    return button;
}

// Configured positions are fractions of the stage, taken in the carousel's own units.
void Carousel::place(DisplayObject& control, const std::string& controlPath) const
{
    const LayoutRecord layout = Model::instance().appConfig().layout(controlPath);
    const Stage* onStage = stage();
    control.setPosition(layout.pixels("xPos", onStage ? onStage->stageWidth() : 0),
                        layout.pixels("yPos", onStage ? onStage->stageHeight() : 0));
}

void Carousel::prepTile(const ThumbRecord& record)
{
    auto tile = std::make_shared<CarouselItem>();
    // The bases go in before config, because config already places the tile on the strip.
    tile->setBaseX(m_stripBaseX);
    tile->setBaseY(m_stripBaseY);
    tile->setGridBaseX(m_gridBaseX);
    tile->setGridBaseY(m_gridBaseY);
    // The new tile is counted before it joins m_tiles: with four tiles present the strip becomes 5
    // * 55 = 275 wide.
    const double stripWidth = static_cast<double>(m_tiles.size() + 1) * SPACING;
    tile->config(record, SPACING, stripWidth);
    addChild(tile);
    // For a tile that config locked, this turns the effects and the mouse back on, so it can still
    // react to a roll-over. Its clicks are turned away in onTileReleased.
    tile->unHighlight();
    CarouselItem& added = *tile;
    // The listeners hold a plain reference: a shared pointer kept inside the tile's own listener
    // would keep the tile alive for good. m_tiles owns the tile.
    tile->addEventListener(MouseEvent::MOUSE_UP, *this, "release", [this, &added](Event&) { onTileReleased(added); });
    tile->addEventListener(CarouselItem::LOAD_COMPLETE, *this, "loaded",
                           [this, &added](Event&) { tileReported(added, false); });
    tile->addEventListener(CarouselItem::LOAD_FAILED, *this, "failed",
                           [this, &added](Event&) { tileReported(added, true); });
    // The record's carouselPosition must equal the index the tile gets here, since markItem,
    // pickRandom and selectTile use the one as the other.
    m_tiles.push_back(tile);
    m_loadQueue.push_back(tile);
    // One more tile widens the circle for all, so the earlier tiles are placed anew as well.
    for (const CarouselItemPtr& each : m_tiles) each->setStripWidth(stripWidth);
}

void Carousel::setCarouselItemImage(int index, const BitmapPtr& picture)
{
    if (index < 0 || index >= static_cast<int>(m_tiles.size())) return;
    m_tiles[static_cast<std::size_t>(index)]->setImage(picture);
}

void Carousel::setSelectedPos(int position)
{
    const int count = static_cast<int>(m_tiles.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 5 tiles,
    // -1 gives -1, then 4, then 4, and 7 gives 2.
    m_selectedPos = count == 0 ? 0 : ((position % count) + count) % count;
}

void Carousel::setItem(bool byCategory)
{
    if (m_tiles.empty()) return;
    CarouselItem& centre = *m_tiles[static_cast<std::size_t>(m_selectedPos)];
    if (centre.locked()) return;
    selectTile(centre, true, true, true, byCategory);
}

// Needs at least one tile; the callers make sure of it by finding an unlocked one first.
void Carousel::selectCentre()
{
    selectTile(*m_tiles[static_cast<std::size_t>(m_selectedPos)], true, true, true);
}

// Goes the shorter way round. With 10 tiles, 1 in the centre and 8 wanted, the distance 7 exceeds
// 5 and becomes -3, so the strip moves 3 places right and the centre becomes 1 - 3 = -2, taken
// round to 8.
void Carousel::moveItemToCenter(int index, bool instant)
{
    const int count = static_cast<int>(m_tiles.size());
    if (index < 0 || index >= count) return;
    int distance = index - m_selectedPos;
    // Half the strip, rounded up: a tile that far away still travels its own way round.
    const int half = (count + 1) / 2;
    if (std::abs(distance) > half) distance += distance > 0 ? -count : count;
    moveStrip(-distance, instant);
}

void Carousel::markItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tiles.size())) return;
    moveItemToCenter(index);
    selectTile(*m_tiles[static_cast<std::size_t>(index)], true, true, false);
}

void Carousel::resetToDefault()
{
    for (const CarouselItemPtr& tile : m_tiles) {
        tile->setSelected(false);
        tile->unHighlight();
    }
    moveItemToCenter(0, true);
    marksChanged();
}

CarouselItemPtr Carousel::wornTile() const
{
    CarouselItemPtr first;
    for (const CarouselItemPtr& tile : m_tiles) {
        if (!tile->selected()) continue;
        // m_lastMarked is not cleared when marks are taken off, so it counts only for a tile that
        // is still selected. It is compared and never followed.
        if (tile.get() == m_lastMarked) return tile;
        if (!first) first = tile;
    }
    return first;
}

void Carousel::marksChanged()
{
    if (m_marksChanged) m_marksChanged();
}

void Carousel::moveStrip(int places, bool instant)
{
    if (places == 0 || m_tiles.empty()) return;
    moveStripOnce(places, instant);
}

// Moves without checking for an empty strip or zero places; moveStrip and stepStrip do that before
// calling.
void Carousel::moveStripOnce(int places, bool instant)
{
    const bool glide = !instant && Model::instance().environment() == Model::FLAG_SHIP;
    for (const CarouselItemPtr& tile : m_tiles) tile->moveBy(places, glide ? CarouselItem::STEP_SECONDS : 0);
    // Tiles moving right bring a lower position to the centre, so the sign turns round here.
    setSelectedPos(m_selectedPos - places);
    if (m_categoryType != CharacterEvent::BODIES) return;
    const std::string& type = places > 0 ? CategoryEvent::PREV_ITEM : CategoryEvent::NEXT_ITEM;
    // One event goes out for each place passed: a body strip moved 3 places right sends PREV_ITEM
    // three times.
    for (int step = 0; step < std::abs(places); ++step) {
        CategoryEvent moved(type, 0, instant);
        announce(moved);
    }
}

// A step lands on the next unlocked tile in its direction; with every tile locked there is nowhere to go.
void Carousel::stepStrip(int direction)
{
    // The check for an unlocked tile also rules out an empty strip and guarantees that the loop
    // below ends. If the only unlocked tile is the centre one, the step goes full circle and
    // selects it again.
    if (m_gridMode || !hasUnlockedTile()) return;
    moveStripOnce(direction, false);
    while (m_tiles[static_cast<std::size_t>(m_selectedPos)]->locked()) moveStripOnce(direction, false);
    selectCentre();
}

bool Carousel::hasUnlockedTile() const
{
    return std::any_of(m_tiles.begin(), m_tiles.end(), [](const CarouselItemPtr& tile) { return !tile->locked(); });
}

void Carousel::nextItem()
{
    // Minus one shifts the strip left, which brings the next higher position to the centre.
    stepStrip(-1);
}

void Carousel::prevItem()
{
    stepStrip(1);
}

void Carousel::pickRandom()
{
    std::vector<int> unlocked;
    for (const CarouselItemPtr& tile : m_tiles)
        if (!tile->locked()) unlocked.push_back(tile->carouselPosition());
    if (unlocked.empty()) return;
    const double draw = std::clamp(m_random(), 0.0, 1.0);
    // A draw of exactly 1 would index past the end: with 4 unlocked tiles it gives 4 and is held
    // at 3, while 0.5 gives 2.
    const auto pick = std::min(static_cast<std::size_t>(draw * static_cast<double>(unlocked.size())),
                               unlocked.size() - 1);
    const int position = unlocked[pick];
    moveItemToCenter(position);
    selectCentre();
    // Tiles count their pages from 0, the paginator from 1.
    if (m_gridMode && m_paginator) m_paginator->changePage(m_tiles[static_cast<std::size_t>(position)]->page() + 1);
}

void Carousel::selectTile(CarouselItem& tile, bool wear, bool removeMark, bool announceIt, bool byCategory)
{
    setSelectedPos(tile.carouselPosition());
    // Marks are exclusive within one body part only, so tiles of different body parts can stay
    // marked side by side. The loop clears the given tile too, so a caller must read its old mark
    // beforehand.
    for (const CarouselItemPtr& other : m_tiles) {
        if (other->bodypart() != tile.bodypart()) continue;
        other->unHighlight();
        other->setSelected(false);
    }
    // The colour change is sent whatever announceIt says, so markItem sends it too.
    if (m_categoryType == CharacterEvent::SKIN) {
        ColorEvent colour(ColorEvent::CHANGE_COLOR, CharacterEvent::BODIES, CharacterEvent::BODIES, m_bodyTypeId,
                          static_cast<int>(tile.color()));
        announce(colour);
    }
    if (wear) {
        tile.highlight(removeMark && !isSingleChoice());
        tile.setSelected(true);
        m_lastMarked = &tile;
    } else {
        tile.unHighlight();
        tile.setSelected(false);
    }
    // The model gets the new body type before the callback and SET_ITEM run, so both find it
    // already in place.
    if (m_bodyTypeId == 0 && m_categoryId == 0) Model::instance().setBodyTypeId(m_selectedPos);
    marksChanged();
    if (!announceIt) return;
    // Taking an item off is announced by this same event, with wear false.
    CharacterEvent chosen(CharacterEvent::SET_ITEM, m_bodyTypeId, m_categoryType, tile.bodypart(), tile.id(), wear,
                          tile.displayName(), false, byCategory);
    announce(chosen);
}

void Carousel::announce(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void Carousel::onTileReleased(CarouselItem& tile)
{
    if (tile.locked()) return;
    moveItemToCenter(tile.carouselPosition());
    // The old mark is read while the arguments are evaluated, before selectTile clears it. A
    // second click on a worn tile therefore passes wear as false, except for single-choice types.
    selectTile(tile, isSingleChoice() || !tile.selected(), true, true);
}

void Carousel::onSetCarouselItem(CarouselEvent& event)
{
    if (m_tiles.empty() || event.bodyTypeId() != m_bodyTypeId || event.category() != m_categoryId) return;
    // A notice about a body part this carousel does not show (the underwear, filed under the body page) is
    // not about any of its tiles.
    if (std::none_of(m_tiles.begin(), m_tiles.end(),
                     [&](const CarouselItemPtr& tile) { return tile->bodypart() == event.bodypart(); }))
        return;
    const auto found = std::find_if(m_tiles.begin(), m_tiles.end(),
                                    [&](const CarouselItemPtr& tile) { return tile->objectId() == event.objectId(); });
    // An object id that no tile carries marks the first tile instead.
    const CarouselItem& tile = found == m_tiles.end() ? *m_tiles.front() : **found;
    markItem(tile.carouselPosition());
}

// Only the item pages follow what an avatar wears; the chosen body and background stay marked.
void Carousel::onClearCarouselItems(CarouselEvent& event)
{
    if (m_categoryId < 0 || event.bodyTypeId() != m_bodyTypeId) return;
    for (const CarouselItemPtr& tile : m_tiles) {
        if (tile->bodypart() == CharacterEvent::BODIES) continue;
        tile->setSelected(false);
        tile->unHighlight();
    }
    marksChanged();
}

void Carousel::engageGridMode()
{
    if (m_gridMode) return;
    // Set before anything is announced, so a listener that calls back in finds the mode engaged
    // and returns at once.
    m_gridMode = true;
    if (m_modeTogglable) {
        m_closeBtn->setVisible(true);
        CategoryEvent engaged(CategoryEvent::GRID_MODE, m_categoryId);
        announce(engaged);
    }
    const int perPage = m_gridRows * m_gridCols;
    const int count = static_cast<int>(m_tiles.size());
    // Division rounded up: 14 tiles at 12 per page give (14 + 11) / 12 = 2 pages.
    const int pages = (count + perPage - 1) / perPage;
    if (pages > 1 && m_paginator) {
        m_paginator->setVisible(true);
        m_paginator->config(pages);
    }
    if (m_viewAllBtn) m_viewAllBtn->setVisible(false);
    for (const CarouselItemPtr& tile : m_tiles) {
        const int position = tile->carouselPosition();
        const int page = position / perPage;
        // The row counts within the page. With 3 rows of 4, position 17 is on page 1, in row 17 /
        // 4 - 3 = 1 and column 1.
        tile->setGridMode(position / m_gridCols - m_gridRows * page, position % m_gridCols, page);
    }
    // Comes after the loop because onPageChange goes by the page numbers the tiles have just been
    // given.
    if (m_paginator) m_paginator->changePage(1);
}

void Carousel::engageStripMode()
{
    if (!m_gridMode) return;
    m_gridMode = false;
    if (m_viewAllBtn) m_viewAllBtn->setVisible(m_modeTogglable);
    if (m_paginator) m_paginator->setVisible(false);
    if (m_closeBtn) m_closeBtn->setVisible(false);
    for (const CarouselItemPtr& tile : m_tiles) {
        // onPageChange took the tiles of other pages off the display list; they must be back
        // before they fly to the strip.
        if (!contains(tile.get())) addChild(tile);
        tile->setVisible(true);
        tile->setMouseEnabled(true);
        tile->setStripMode();
    }
    // Sent whether or not the mode is togglable, unlike GRID_MODE.
    CategoryEvent engaged(CategoryEvent::STRIP_MODE, m_categoryId);
    announce(engaged);
}

void Carousel::onPageChange(DataEvent& event)
{
    // Text that is not a number leaves 0, which matches no tile's page, so all tiles are hidden.
    int page = 0;
    const std::string& text = event.data();
    std::from_chars(text.data(), text.data() + text.size(), page);
    for (const CarouselItemPtr& tile : m_tiles) {
        const bool shown = tile->page() == page - 1;
        tile->setVisible(shown);
        tile->setMouseEnabled(shown);
        if (shown)
            addChild(tile);
        else if (contains(tile.get()))
            removeChild(tile.get());
    }
}

void Carousel::nextPage()
{
    if (m_gridMode && m_paginator) m_paginator->changePage(m_paginator->currentPage() + 1);
}

void Carousel::prevPage()
{
    if (m_gridMode && m_paginator) m_paginator->changePage(m_paginator->currentPage() - 1);
}

// The click only reports the wish; the mode itself changes in engageGridMode.
void Carousel::onViewAll(MouseEvent&)
{
    CategoryEvent engaged(CategoryEvent::GRID_MODE, m_categoryId);
    dispatchEvent(engaged);
}

void Carousel::onClose(MouseEvent&)
{
    CategoryEvent engaged(CategoryEvent::STRIP_MODE, m_categoryId);
    dispatchEvent(engaged);
}

void Carousel::loadAssets()
{
    // Each chain waits on one tile at a time, so one call keeps at most LOAD_CHAINS tiles loading
    // at once.
    for (int chain = 0; chain < LOAD_CHAINS; ++chain) runLoadChain();
}

// A chain asks one tile at a time and goes on when that tile answers. Tiles that answer at once (device
// pictures, nothing to load) are taken in a loop here rather than through nested answers.
void Carousel::runLoadChain()
{
    // A hidden carousel ends its chains but keeps the queue; loadAssets has to be called again to
    // go on.
    while (visible() && !m_loadQueue.empty()) {
        const CarouselItemPtr tile = m_loadQueue.front();
        m_loadQueue.pop_front();
        // Noted before load, because the tile may answer from inside that call.
        m_asked.insert(tile.get());
        m_inLoad = true;
        m_answeredInLoad = false;
        tile->load();
        m_inLoad = false;
        if (!m_answeredInLoad) return;
    }
}

void Carousel::tileReported(CarouselItem& tile, bool failed)
{
    // Only the first answer to a chain's own request counts; another one would start an extra
    // chain.
    if (m_asked.erase(&tile) == 0) return;
    if (failed && tile.loadsLeft()) {
        const auto found = std::find_if(m_tiles.begin(), m_tiles.end(),
                                        [&](const CarouselItemPtr& each) { return each.get() == &tile; });
        // A failed tile goes to the back, behind those not yet tried, until its allowed starts are
        // used up.
        m_loadQueue.push_back(*found);
    }
    // The loop in runLoadChain is still running and takes the next tile itself.
    if (m_inLoad) {
        m_answeredInLoad = true;
        return;
    }
    runLoadChain();
}

}  // namespace qm
