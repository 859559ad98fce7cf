#pragma once

#include "platform/display/Event.h"

namespace qm {

// Changes to what an avatar wears (wear, remove, undo) and the start and reset of a building flow.
class CharacterEvent : public Event {
public:
    static inline const std::string SET_ITEM = "setItem";
    static inline const std::string UNDO = "undo";
    static inline const std::string UNDO_AVAILABLE = "undoAvailable";
    static inline const std::string UNDO_UNAVAILABLE = "undoUnAvailable";
    static inline const std::string START_OVER = "Reset";
    static inline const std::string BEGIN = "Begin";
    // Kept for completeness of the type set; nothing sends it.
    static inline const std::string UNSET_ITEM = "unsetItem";

    // Category types that other components compare `category` with; not event types.
    static inline const std::string BODIES = "bodies";
    static inline const std::string SKIN = "skin";
    static inline const std::string EXPRESSION = "expression";

    // `itemId` is the index within the body part (for "bodies" the body type index); `select` true wears,
    // false removes; `name` is the display name of the chosen tile.
    explicit CharacterEvent(std::string type, int bodyTypeId = -1, std::string category = "",
                            std::string bodypart = "", int itemId = -1, bool select = true, std::string name = "",
                            bool isUndo = false, bool isByCategory = false, bool bubbles = false)
        : Event(std::move(type), bubbles), m_bodyTypeId(bodyTypeId), m_category(std::move(category)),
          m_bodypart(std::move(bodypart)), m_itemId(itemId), m_select(select), m_name(std::move(name)),
          m_isUndo(isUndo), m_isByCategory(isByCategory)
    {
    }

    int bodyTypeId() const { return m_bodyTypeId; }
    const std::string& category() const { return m_category; }
    const std::string& bodypart() const { return m_bodypart; }
    int itemId() const { return m_itemId; }
    bool select() const { return m_select; }
    const std::string& name() const { return m_name; }
    bool isUndo() const { return m_isUndo; }
    // True when the selection came from arriving at a page rather than from the user.
    bool isByCategory() const { return m_isByCategory; }

private:
    int m_bodyTypeId;
    std::string m_category;
    std::string m_bodypart;
    int m_itemId;
    bool m_select;
    std::string m_name;
    bool m_isUndo;
    bool m_isByCategory;
};

}  // namespace qm
