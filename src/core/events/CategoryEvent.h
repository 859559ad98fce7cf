#pragma once

#include "platform/display/Event.h"

namespace qm {

// Page moves of the picker, the screen flow between start screen, gallery and randomiser, and grid or
// strip mode of a carousel.
class CategoryEvent : public Event {
public:
    static inline const std::string SET_CATEGORY = "setCategory";
    static inline const std::string CHANGE_CATEGORY = "changeCategory";
    static inline const std::string CREATION_COMPLETE = "createCategoriesComplete";
    static inline const std::string PREV_ITEM = "prevItem";
    static inline const std::string NEXT_ITEM = "nextItem";
    static inline const std::string GRID_MODE = "gridModeEngaged";
    static inline const std::string STRIP_MODE = "stripModeEngaged";
    static inline const std::string EDIT_AVATAR = "edit";
    static inline const std::string RANDOM = "randomAvatar";
    static inline const std::string RANDOM_ITEM = "randomItem";
    static inline const std::string RANDOM_COMPLETE = "randomDone";
    static inline const std::string ACCELEROMETER_UPDATE = "accelerometerUpdata";
    // Kept for completeness of the type set; nothing sends these. SET_ITEM has the text of
    // CharacterEvent::SET_ITEM, so a listener for it typed on CategoryEvent never sees a CharacterEvent.
    static inline const std::string LOAD_ASSETS = "loadAssets";
    static inline const std::string SET_ITEM = "setItem";
    static inline const std::string PREV_CATEGORY = "prevCategory";
    static inline const std::string NEXT_CATEGORY = "nextCategory";
    static inline const std::string SAVE_SHARE = "saveShare";
    static inline const std::string PICK_SAVED_AVATAR = "pickSavedAvatar";

    // `category` is a page index; `quick` moves at once instead of sliding.
    explicit CategoryEvent(std::string type, int category = 0, bool quick = false, bool bubbles = false)
        : Event(std::move(type), bubbles), m_category(category), m_quick(quick)
    {
    }

    int category() const { return m_category; }
    void setCategory(int page) { m_category = page; }
    bool quick() const { return m_quick; }

private:
    int m_category;
    bool m_quick;
};

}  // namespace qm
