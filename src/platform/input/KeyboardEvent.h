#pragma once

#include "platform/display/Event.h"

#include <cstdint>

namespace qm {

// A key notice with browser key codes; sent to the focused node and bubbling to the stage.
class KeyboardEvent : public Event {
public:
    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";

    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int DELETE = 46;
    static constexpr int A = 65;
    static constexpr int C = 67;
    static constexpr int D = 68;
    static constexpr int S = 83;
    static constexpr int V = 86;
    static constexpr int W = 87;
    static constexpr int X = 88;
    static constexpr int F8 = 119;
    static constexpr int MENU = 0x01000001;
    static constexpr int SEARCH = 0x01000002;
    static constexpr int BACK = 0x01000003;

    KeyboardEvent(std::string type, int keyCode, std::uint32_t charCode = 0)
        : Event(std::move(type), true), m_keyCode(keyCode), m_charCode(charCode)
    {
    }

    int keyCode() const { return m_keyCode; }
    // The Unicode character the key types, 0 when none.
    std::uint32_t charCode() const { return m_charCode; }
    bool ctrlKey() const { return m_ctrl; }
    bool shiftKey() const { return m_shift; }
    void setModifiers(bool ctrl, bool shift)
    {
        m_ctrl = ctrl;
        m_shift = shift;
    }
    // A listener that handles a hardware key (back, menu, search) asks the device not to act on it.
    void preventDefault() { m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    int m_keyCode;
    std::uint32_t m_charCode;
    bool m_ctrl = false;
    bool m_shift = false;
    bool m_defaultPrevented = false;
};

}  // namespace qm
