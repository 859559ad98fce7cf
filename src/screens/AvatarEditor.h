#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"
#include "screens/AvatarEditorRing.h"
#include "widgets/BasicBtn.h"
#include "widgets/CategoryTitle.h"
#include "widgets/CharacterItemLabel.h"
#include "widgets/EasyButton.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qm {

class Event;
class KeyboardEvent;
class MouseEvent;

// The gallery of saved avatars: a ring of the saved list (the site's on the web, the device's on "mobileApp")
// with the name of the one in front, turned by the arrows, the keys and (on the device) swipes. The avatar in
// front goes to the builder or is deleted; close starts over. It builds itself when first added to the stage
// and fills itself anew at every opening; it works only through events on the stage.
class AvatarEditor : public Sprite {
public:
    static inline const std::string BACKGROUND_ART = "scrimBG";
    static inline const std::string SECTION = "avatarEditorScreen";
    static inline const std::string DELETE_BUTTON = "deleteBtn";
    static inline const std::string EDIT_BUTTON = "editCharacterBtn";
    static inline const std::string CLOSE_BUTTON = "randomizerScrim/closeBtn";
    static inline const std::string DELETE_FAILED = "deleteFailMessage";
    // The device's word on its storage: the saved avatars could not be read, or there is no storage.
    static inline const std::string UNREADABLE_FILE = "unreadableMessage";
    static inline const std::string NO_STORAGE = "noStorageMessage";
    static constexpr double EDGE = 6;
    static constexpr double EDIT_GAP = 4;
    static constexpr double NEXT_ROTATION = -90;
    static constexpr double PREVIOUS_ROTATION = 90;
    // The builder opens the page after this one.
    static constexpr int EDIT_CATEGORY = 1;
    // Delete clicks that follow a deletion this closely are taken for a double click and ignored.
    static constexpr double DELETE_LOCK_MS = 500;
    static constexpr double SWIPE_MIN_DX = 30;
    static constexpr double SWIPE_MAX_DY = 50;
    static constexpr double SWIPE_AREA = 0.75;
    // A long name shrinks to this share of the label's size before it is cut.
    static constexpr double MIN_NAME_SHARE = 0.6;
    static constexpr double NAME_GAP = 8;
    static inline const std::string ELLIPSIS = "\xE2\x80\xA6";

    AvatarEditor();
    ~AvatarEditor() override;

    // What the gallery shows, for its owner and tests.
    const std::vector<CharacterPtr>& avatars() const { return m_ring.avatars(); }
    int currentIndex() const { return m_currentIndex; }
    bool isWaiting() const { return m_waiting; }
    const std::shared_ptr<const pugi::xml_document>& listInHand() const { return m_list; }
    Point basePoint() const { return m_basePoint; }
    const CharacterItemLabelPtr& nameLabel() const { return m_label; }
    const CategoryTitlePtr& title() const { return m_title; }
    const EasyButtonPtr& nextArrow() const { return m_next; }
    const EasyButtonPtr& previousArrow() const { return m_previous; }
    const BasicBtnPtr& closeBtn() const { return m_closeBtn; }
    const BasicBtnPtr& deleteBtn() const { return m_deleteBtn; }
    const BasicBtnPtr& editBtn() const { return m_editBtn; }
    // The failure notice; shown only after a deletion the site or the device did not take.
    const TextFieldPtr& notice() const { return m_notice; }
    // What the device tells of its storage, on "mobileApp" only; none when all is well.
    const TextFieldPtr& storageNotice() const { return m_storageNotice; }

private:
    using Document = std::shared_ptr<const pugi::xml_document>;

    bool onDevice() const;
    double stageWidth() const;
    double stageHeight() const;
    void sendOnStage(Event& event);

    void onAdded(Event& event);
    void build();
    void addBackground();
    void addLabelAndTitle();
    void addArrows();
    EasyButtonPtr makeArrow(const std::string& path, double rotation);
    BasicBtnPtr makeButton(const ConfigReader& section, const std::string& name, double width);
    void addCloseButton();
    void addDeleteAndEditButtons();
    void addNotice();
    TextFieldPtr makeNotice(const std::string& entry, const std::string& text);
    void showStorageNotice();
    void listenOnStage();

    void onOpen(Event& event);
    void waitForList();
    void onListLoaded(Event& event);
    void onLeave(Event& event);
    void onStartOver(Event& event);
    void armArrows(bool armed);
    void listenForTurns(bool listening);

    void fill();
    void showEmpty();
    void showName();
    void fitName(std::string name);
    double nameRoom() const;
    static void dropLastCharacter(std::string& text);
    void updateControls();

    void turn(int step);
    void onKeyUp(KeyboardEvent& event);
    void onPress(MouseEvent& event);
    void onRelease(MouseEvent& event);

    void edit();
    void copyBase() const;
    void deleteCurrent();
    void deleteOnDevice(const Document& remaining);
    void deleteOnWeb(const Document& remaining);
    void deletionFailed(const Document& remaining);
    void close();

    ConfigReader m_config;
    bool m_built = false;
    bool m_waiting = false;
    int m_currentIndex = 0;
    Document m_list;
    std::vector<pugi::xml_node> m_entries;
    AvatarEditorRing m_ring;
    AvatarEditorRing::Placement m_placement;
    Point m_basePoint;
    Point m_pressPoint;
    CharacterItemLabelPtr m_label;
    double m_nameScale = 1;
    CategoryTitlePtr m_title;
    EasyButtonPtr m_next;
    EasyButtonPtr m_previous;
    BasicBtnPtr m_closeBtn;
    BasicBtnPtr m_deleteBtn;
    BasicBtnPtr m_editBtn;
    TextFieldPtr m_notice;
    // None while the device has nothing to tell.
    TextFieldPtr m_storageNotice;
    ScheduledCall m_deleteLock;
};

using AvatarEditorPtr = std::shared_ptr<AvatarEditor>;

}  // namespace qm
