#pragma once

#include "platform/display/Event.h"

namespace qm {

// Tells the carousels which tile to mark, without the carousel announcing a selection of its own.
class CarouselEvent : public Event {
public:
    static inline const std::string SET_CAROUSEL_ITEM = "setCarouselItem";
    static inline const std::string DESELECT_ALL = "deselectAll";
    // An avatar of `bodyTypeId` is built anew: its item carousels drop their marks, and the build then marks
    // what it wears, so a tile of an item no longer worn does not stay marked.
    static inline const std::string CLEAR_CAROUSEL_ITEMS = "clearCarouselItems";

    // `category` is a page index; `objectId` is the item's object id in the character data.
    explicit CarouselEvent(std::string type, int bodyTypeId = 0, int category = 0, std::string bodypart = "",
                           int itemId = 0, int objectId = 0, bool bubbles = false)
        : Event(std::move(type), bubbles), m_bodyTypeId(bodyTypeId), m_category(category),
          m_bodypart(std::move(bodypart)), m_itemId(itemId), m_objectId(objectId)
    {
    }

    int bodyTypeId() const { return m_bodyTypeId; }
    int category() const { return m_category; }
    const std::string& bodypart() const { return m_bodypart; }
    int itemId() const { return m_itemId; }
    int objectId() const { return m_objectId; }

private:
    int m_bodyTypeId;
    int m_category;
    std::string m_bodypart;
    int m_itemId;
    int m_objectId;
};

}  // namespace qm
