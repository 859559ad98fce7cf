#pragma once

#include "core/util/SharedXml.h"
#include "platform/display/Event.h"

namespace qm {

// Hands a saved or random character to the builder for editing, and tells the gallery its list has loaded.
class EditCharacterEvent : public Event {
public:
    static inline const std::string BEGIN_EDITING = "beginEditing";
    static inline const std::string CHARACTER_DATA_LOADED = "LOADED!";

    // `data` is one `character` element; `category` is the page before the one the builder opens
    // (1 to edit, 7 to save).
    explicit EditCharacterEvent(std::string type, int bodyTypeId = 0, SharedXml data = {}, int category = 1,
                                bool bubbles = false)
        : Event(std::move(type), bubbles), m_bodyTypeId(bodyTypeId), m_data(std::move(data)), m_category(category)
    {
    }

    int bodyTypeId() const { return m_bodyTypeId; }
    const SharedXml& data() const { return m_data; }
    int category() const { return m_category; }

private:
    int m_bodyTypeId;
    SharedXml m_data;
    int m_category;
};

}  // namespace qm
