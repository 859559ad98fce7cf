#pragma once

#include "character/ColorPicker.h"
#include "core/util/SteppedWork.h"
#include "picker/Category.h"
#include "picker/Characters.h"
#include "picker/PickerArrows.h"
#include "picker/PickerPage.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"

#include <vector>

namespace qm {

class CategoryEvent;
class CharacterEvent;
class ColorEvent;
class EditCharacterEvent;
class KeyboardEvent;
class MouseEvent;
class SaveShareEvent;

// The avatar builder: one stack of pages per body type (the item pages, then the save/share page), the row of
// avatars being dressed, the arrows, the press catcher and on "flagShip" the palette icon of the colour screen. It builds its pages a few a frame while the start-up
// progress runs from 40 % to 90 %, then moves between pages on arrows, keys, vertical swipes, the chapter menu
// and undo, keeps the stack of the chosen body type live, and sends every choice and request to that body
// type's avatar.
class Picker : public Sprite {
public:
    static constexpr double PROGRESS_START = 0.4;
    static constexpr double PROGRESS_SHARE = 0.5;
    static constexpr double SWIPE_MIN = 30;
    static constexpr double SWIPE_MAX_ACROSS = 50;
    // Swipes start only in the upper part of the stage.
    static constexpr double SWIPE_AREA = 0.75;
    static constexpr int PAGE_PRIORITY = 100;

    Picker();
    ~Picker() override;

    bool isBuilt() const { return m_built; }
    // The pages of each body type, in page order.
    const std::vector<std::vector<PickerPagePtr>>& categories() const { return m_categories; }
    int category() const { return m_category; }
    int bodyTypeId() const { return m_bodyTypeId; }
    // None until built.
    const CharactersPtr& characters() const { return m_characters; }
    const PickerArrows& arrows() const { return m_arrows; }
    const DisplayObjectPtr& pressCatcher() const { return m_pressCatcher; }
    // Made in every environment, on the screen only on "flagShip"; none until built.
    const std::shared_ptr<ColorPicker>& colourIcon() const { return m_colourIcon; }
    // The first page of the first stack, which chooses the body type for every stack.
    CategoryPtr chooser() const;
    // The current page of the live stack (on page 0 the chooser); none before the build.
    PickerPagePtr currentPage() const;

    // Makes the body type's stack live; a body type the builder does not have changes nothing.
    void onBodySelect(int bodyType);
    // A page the stacks do not have changes nothing.
    void setCategory(int page, bool quick = false);
    void nextCategory();
    void prevCategory();
    void nextItem();
    void prevItem();

private:
    int pageCount() const;
    int bodyTypeCount() const { return static_cast<int>(m_categories.size()); }
    bool isPage(int page) const { return page >= 0 && page < m_pageTotal; }
    bool isBodyType(int bodyType) const { return bodyType >= 0 && bodyType < bodyTypeCount(); }
    PickerPagePtr pageAt(int page) const;
    CharacterPtr currentAvatar() const;

    void onAddedToStage(Event& event);
    // One step of the building: a page, or the move to the next body type; false once the picker is complete.
    bool buildStep();
    void makePage(int bodyType, int page);
    void reportProgress(int pagesMade) const;
    void complete();
    void layOut();
    void makeColourIcon();
    void stackChildren();
    void dressRow();
    void showOnlyChooser();
    void pickCharacter(int bodyType);
    void setStackLive(int bodyType, bool live);
    void checkCarouselMode(int page);
    void updateArrows(int page);
    void trackBodyTypeView();

    void setPermanentListeners();
    void setRequestListeners(bool on);
    void setPageListeners(bool on);
    void setItemRouting(bool on);
    void setKeys(bool on);
    void setArrowClicks(bool on);
    void startEditing();

    void onSetCategory(CategoryEvent& event);
    void onChangeCategory(CategoryEvent& event);
    void onModeChange(CategoryEvent& event);
    void onSetItem(CharacterEvent& event);
    void onUndo(CharacterEvent& event);
    void onSaveRequest(SaveShareEvent& event);
    void onSnapshotRequest(SaveShareEvent& event);
    void onBegin(CharacterEvent& event);
    void onBeginEditing(EditCharacterEvent& event);
    void onEditAvatar(CategoryEvent& event);
    void onStartOver(CharacterEvent& event);
    void onBackgroundScreen(SaveShareEvent& event);
    void onColourScreen(ColorEvent& event);
    void onKeyUp(KeyboardEvent& event);
    void onArrowClick(MouseEvent& event);
    void onPress(MouseEvent& event);
    void onPointerMove(MouseEvent& event);
    void onRelease(MouseEvent& event);
    void followFinger();

    std::vector<std::vector<PickerPagePtr>> m_categories;
    int m_category = 0;
    int m_bodyTypeId = 0;
    int m_pageTotal = 0;
    CharactersPtr m_characters;
    PickerArrows m_arrows;
    DisplayObjectPtr m_pressCatcher;
    std::shared_ptr<ColorPicker> m_colourIcon;
    double m_stageWidth = 0;
    double m_stageHeight = 0;

    bool m_buildStarted = false;
    bool m_built = false;
    int m_buildBodyType = 0;
    int m_buildPage = 0;
    int m_pagesMade = 0;
    SteppedWork m_building;

    Point m_pressPoint;
    Point m_pointer;
    ScheduledCall m_following;
};

using PickerPtr = std::shared_ptr<Picker>;

}  // namespace qm
