#pragma once

#include "platform/display/Event.h"

namespace qm {

// The skin colour chosen in a carousel, and the opening and closing of the colour screen.
class ColorEvent : public Event {
public:
    static inline const std::string CHANGE_COLOR = "changeColor";
    static inline const std::string SHOW_COLORIZE_SCRIM = "showColorizeScrim";
    static inline const std::string HIDE_COLORIZE_SCRIM = "hideColorizeScrim";
    // Kept for completeness of the type set; nothing sends it.
    static inline const std::string UNCOLORIZE = "uncolorize";

    // `color` is 0xRRGGBB.
    explicit ColorEvent(std::string type, std::string category = "", std::string bodypart = "", int itemId = -1,
                        int color = 0, bool initial = false, bool bubbles = false)
        : Event(std::move(type), bubbles), m_category(std::move(category)), m_bodypart(std::move(bodypart)),
          m_itemId(itemId), m_color(color), m_initial(initial)
    {
    }

    const std::string& category() const { return m_category; }
    const std::string& bodypart() const { return m_bodypart; }
    int itemId() const { return m_itemId; }
    int color() const { return m_color; }
    bool initial() const { return m_initial; }

private:
    std::string m_category;
    std::string m_bodypart;
    int m_itemId;
    int m_color;
    bool m_initial;
};

}  // namespace qm
