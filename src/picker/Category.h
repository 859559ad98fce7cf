#pragma once

#include "character/CharacterItem.h"
#include "picker/Carousel.h"
#include "picker/PickerPage.h"
#include "platform/display/Point.h"
#include "widgets/CharacterItemLabel.h"

#include <vector>

namespace qm {

class CategoryEvent;
class CharacterEvent;
class MouseEvent;

// An item page of the builder: the big title, the name of the chosen item and the category's carousel. It
// makes the category's wardrobe items for its body type, dresses the avatar with the centred item when the user
// arrives, steps its carousel on arrows, keys and (off "flagShip") horizontal swipes, and switches between the
// strip and the grid.
class Category : public PickerPage {
public:
    static constexpr double LABEL_SECONDS = 0.25;
    static constexpr double FOLLOW_SHARE = 0.3;
    static constexpr double SWIPE_MIN_X = 30;
    static constexpr double SWIPE_MAX_Y = 50;
    // Swipes count only in the upper part of the stage; the carousel lies below.
    static constexpr double SWIPE_AREA = 0.75;

    Category(int id, int bodyTypeId, std::string type, std::string titleText, bool gridMode, bool modeTogglable);
    ~Category() override;

    // Once, right after the page is on the stage.
    void config();

    void setCharacter(const CharacterPtr& avatar) override;
    void setListeners() override;
    void clearListeners() override;
    void setGlobalListeners() override;
    void clearGlobalListeners() override;
    void nextItem() override;
    void prevItem() override;

    bool gridMode() const override { return m_gridMode; }
    // True engages the carousel's grid at its first page; false only records the mode.
    void setGridMode(bool value);
    bool modeTogglable() const { return m_modeTogglable; }
    int bodyTypeId() const { return m_bodyTypeId; }
    int selectedItem() const { return m_selectedItem; }
    void showAllStageElements();
    // A new avatar's page: the carousel centred on its first tile with nothing marked, its item chosen.
    void startOver();

    const CarouselPtr& carousel() const { return m_carousel; }
    const CharacterItemLabelPtr& label() const { return m_label; }
    const std::vector<CharacterItemPtr>& items() const { return m_items; }

protected:
    double followShare() const override { return FOLLOW_SHARE; }

private:
    void configCarousel();
    void becomeActive();
    void arrive(bool quick);
    void slideLabel();
    void showWorn();
    void showPageElements(bool shown);

    void onSetCategory(CategoryEvent& event);
    void onSetItem(CharacterEvent& event);
    void onRandomItem(CategoryEvent& event);
    void onGridMode(CategoryEvent& event);
    void onStripMode(CategoryEvent& event);
    void onStagePress(MouseEvent& event);
    void onStageRelease(MouseEvent& event);

    int m_bodyTypeId;
    std::string m_titleText;
    bool m_gridMode;
    bool m_startGridMode;
    bool m_modeTogglable;
    int m_selectedItem = 0;
    CarouselPtr m_carousel;
    CharacterItemLabelPtr m_label;
    std::vector<CharacterItemPtr> m_items;
    Point m_pressPoint;
};

using CategoryPtr = std::shared_ptr<Category>;

}  // namespace qm
