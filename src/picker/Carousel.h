#pragma once

#include "core/catalogue/ThumbRecord.h"
#include "picker/CarouselItem.h"
#include "picker/Paginator.h"
#include "platform/display/Sprite.h"
#include "widgets/BasicBtn.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qm {

class CarouselEvent;
class DataEvent;
class MouseEvent;

// The thumbnail chooser of one category type: its tiles lie on a circular strip, the selected tile in the
// centre and three visible on each side, or in a paged grid. Choosing a tile marks it and announces SET_ITEM;
// SET_CAROUSEL_ITEM marks the tile of what an avatar wears without announcing anything.
class Carousel : public Sprite {
public:
    static constexpr double SPACING = 55;
    static constexpr int LOAD_CHAINS = 3;
    using RandomSource = std::function<double()>;

    // `categoryType` is a picker category type, or "" for the backgrounds.
    explicit Carousel(std::string categoryType);
    ~Carousel() override;

    const std::string& categoryType() const { return m_categoryType; }
    // Types where a second click on the chosen tile wears it again rather than removing it.
    bool isSingleChoice() const;

    // Placement and identity, set by the owner before config and prepTile.
    int categoryId() const { return m_categoryId; }
    void setCategoryId(int value) { m_categoryId = value; }
    int bodyTypeId() const { return m_bodyTypeId; }
    void setBodyTypeId(int value) { m_bodyTypeId = value; }
    double stripBaseX() const { return m_stripBaseX; }
    void setStripBaseX(double value) { m_stripBaseX = value; }
    double stripBaseY() const { return m_stripBaseY; }
    void setStripBaseY(double value) { m_stripBaseY = value; }
    double gridBaseX() const { return m_gridBaseX; }
    void setGridBaseX(double value) { m_gridBaseX = value; }
    double gridBaseY() const { return m_gridBaseY; }
    void setGridBaseY(double value) { m_gridBaseY = value; }
    int gridRows() const { return m_gridRows; }
    int gridCols() const { return m_gridCols; }
    // At least 1.
    void setGridRows(int rows);
    void setGridCols(int cols);

    // Once, on the stage: the buttons, the paginator and the stage listener.
    void config(bool modeTogglable);
    bool configed() const { return m_configed; }
    bool modeTogglable() const { return m_modeTogglable; }

    void prepTile(const ThumbRecord& record);
    void setCarouselItemImage(int index, const BitmapPtr& picture);
    const std::vector<CarouselItemPtr>& tiles() const { return m_tiles; }

    // Selects the centre tile (worn, marked, announced); a locked centre tile is not worn.
    void setItem(bool byCategory = false);
    int selectedPos() const { return m_selectedPos; }
    // Any value is taken round the strip.
    void setSelectedPos(int position);
    void moveItemToCenter(int index, bool instant = false);
    // Centres the tile and marks it worn without announcing anything: the choice an avatar already wears.
    void markItem(int index);
    // As a new builder has it: the first tile centred at once and no tile marked.
    void resetToDefault();
    // The tile that names what is worn here: the one marked last while it stays marked, else the first marked
    // one; none when nothing is marked.
    CarouselItemPtr wornTile() const;
    // Called after every change of the marks.
    void setMarksChanged(std::function<void()> callback) { m_marksChanged = std::move(callback); }
    // On the strip: one step with selection, locked tiles passed over; in the grid: nothing.
    void nextItem();
    void prevItem();
    // A random unlocked tile, centred and selected; in the grid its page is shown.
    void pickRandom();
    void setRandomSource(RandomSource source) { m_random = std::move(source); }

    void engageGridMode();
    void engageStripMode();
    bool gridMode() const { return m_gridMode; }
    void nextPage();
    void prevPage();

    // Starts the thumbnail load chains.
    void loadAssets();

    const PaginatorPtr& paginator() const { return m_paginator; }
    const BasicBtnPtr& viewAllBtn() const { return m_viewAllBtn; }
    const BasicBtnPtr& closeBtn() const { return m_closeBtn; }

private:
    BasicBtnPtr makeButton(const std::string& controlPath);
    void place(DisplayObject& control, const std::string& controlPath) const;
    void moveStrip(int places, bool instant);
    void moveStripOnce(int places, bool instant);
    void stepStrip(int direction);
    bool hasUnlockedTile() const;
    void selectTile(CarouselItem& tile, bool wear, bool removeMark, bool announce, bool byCategory = false);
    void selectCentre();
    void marksChanged();
    void announce(Event& event);
    void runLoadChain();
    void tileReported(CarouselItem& tile, bool failed);

    void onTileReleased(CarouselItem& tile);
    void onSetCarouselItem(CarouselEvent& event);
    void onClearCarouselItems(CarouselEvent& event);
    void onPageChange(DataEvent& event);
    void onViewAll(MouseEvent& event);
    void onClose(MouseEvent& event);

    std::string m_categoryType;
    int m_categoryId = 0;
    int m_bodyTypeId = 0;
    double m_stripBaseX = 0;
    double m_stripBaseY = 0;
    double m_gridBaseX = 0;
    double m_gridBaseY = 0;
    int m_gridRows = 1;
    int m_gridCols = 1;
    bool m_configed = false;
    bool m_modeTogglable = false;
    bool m_gridMode = false;
    int m_selectedPos = 0;
    std::vector<CarouselItemPtr> m_tiles;
    std::deque<CarouselItemPtr> m_loadQueue;
    std::set<const CarouselItem*> m_asked;
    bool m_inLoad = false;
    bool m_answeredInLoad = false;
    RandomSource m_random;
    const CarouselItem* m_lastMarked = nullptr;
    std::function<void()> m_marksChanged;
    PaginatorPtr m_paginator;
    BasicBtnPtr m_viewAllBtn;
    BasicBtnPtr m_closeBtn;
};

using CarouselPtr = std::shared_ptr<Carousel>;

}  // namespace qm
