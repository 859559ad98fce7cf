#pragma once

#include "core/util/SizeObject.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"
#include "platform/tween/Easing.h"
#include "screens/SubNavBtn.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qm {

class Event;
class MouseEvent;
class ScrimDimmer;

// The chapter menu of the top bar: a button that unrolls a list of chapter entries from under itself. On
// "flagShip" it opens while the pointer is over it; on the phone layouts a tap on the button opens and closes
// it, a press anywhere else closes it, and the bar behind it is dimmed while it is open. Choosing a chapter
// asks the picker for that page; the page change coming back marks the chapter and closes the menu.
class DropDownBtn : public Sprite {
public:
    static inline const std::string FACE_ART = "BasicBtnBg";
    static inline const std::string PANEL_ART = "DropDownBtnBg";
    static inline const std::string MASK_ART = "BasicBox";
    static constexpr int LABEL_SIZE = 20;
    static constexpr double LOOK_SECONDS = 0.2;
    static constexpr double ROLL_SECONDS = 0.5;
    static constexpr double DIM_SECONDS = 0.5;
    // Chapter ids with a meaning of their own; ids from ACTION_IDS up are the save and share actions.
    static constexpr int START_OVER_ID = -2;
    static constexpr int NO_ID = -1;
    static constexpr int ACTION_IDS = 99;
    static constexpr int FACEBOOK_SHARE_ID = 101;
    static constexpr int CAMERA_ROLL_ID = 106;
    static constexpr int EMAIL_ID = 107;

    DropDownBtn();
    ~DropDownBtn() override;

    // One entry per `chapter` child of the element, in document order.
    void setSubItems(const pugi::xml_node& chapterList);
    const std::vector<SubNavBtnPtr>& entries() const { return m_entries; }

    // Set before the title; setting the title draws the button and lays out the menu (on the stage).
    const SizeObject& sizeObject() const { return m_sizeObject; }
    void setSizeObject(const SizeObject& style) { m_sizeObject = style; }
    const std::string& btnTitle() const { return m_title; }
    void setBtnTitle(const std::string& title);

    // Marks the chapter of the page (and no other), then closes the menu and keeps it shut until it has rolled up.
    void selected(int pageId);
    std::optional<int> selectedId() const { return m_selectedId; }

    void show();
    void hide();

    bool isOpen() const { return m_open; }
    bool pointerOver() const { return m_pointerOver; }
    bool afterSelection() const { return m_afterSelection; }

    // The button's width, which the bar lays it out by; the open list does not count.
    double width() const { return m_borderWidth; }
    double faceHeight() const { return m_borderHeight; }

    const BitmapPtr& normalLook() const { return m_normal; }
    const BitmapPtr& highlightLook() const { return m_highlight; }
    const std::shared_ptr<Sprite>& hitArea() const { return m_hitArea; }
    const ArtSymbolPtr& panel() const { return m_panel; }
    const std::shared_ptr<Sprite>& list() const { return m_list; }
    const ArtSymbolPtr& maskBox() const { return m_mask; }

private:
    bool onFlagShip() const;
    double stageWidth() const;
    void drawFace();
    void layOutMenu();
    BitmapPtr drawLook(bool highlighted);
    void showLooks();
    void stopMotion();
    void moveList(double listY, double panelHeight, Ease ease);
    void fadeLooks(double highlightAlpha, double seconds, Ease ease);
    void endClose();
    void releaseEntries();
    ScrimDimmer* dimmer() const;
    void choose(int id);
    bool isPage(int id) const;
    void announce(Event& event);

    void onAddedToStage(Event& event);
    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onHitAreaClick(MouseEvent& event);
    void onStagePress(MouseEvent& event);

    std::vector<SubNavBtnPtr> m_entries;
    std::optional<int> m_selectedId;
    bool m_open = false;
    bool m_pointerOver = false;
    bool m_afterSelection = false;
    SizeObject m_sizeObject;
    std::string m_title;

    // The face is drawn into the two looks, never shown.
    std::shared_ptr<Sprite> m_face;
    ArtSymbolPtr m_faceArt;
    TextFieldPtr m_label;
    double m_borderWidth = 0;
    double m_borderHeight = 0;
    BitmapPtr m_normal;
    BitmapPtr m_highlight;
    std::shared_ptr<Sprite> m_hitArea;
    ArtSymbolPtr m_panel;
    std::shared_ptr<Sprite> m_list;
    ArtSymbolPtr m_mask;
    double m_listHeight = 0;
    double m_rolledUpY = 0;
    ScheduledCall m_closeEnd;
};

using DropDownBtnPtr = std::shared_ptr<DropDownBtn>;

}  // namespace qm
