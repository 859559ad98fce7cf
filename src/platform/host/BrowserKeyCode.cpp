/*
 * Maps Qt keys to browser codes in three steps: letters and digits pass through unchanged, F1 to
 * F12 are computed, and the rest are looked up in a table. The table is built on the first lookup
 * and shared by later calls. HostWindow asks for a code on key presses and releases.
 */
#include "platform/host/BrowserKeyCode.h"

#include "platform/input/KeyboardEvent.h"

#include <Qt>

#include <unordered_map>

namespace qm {

namespace {

const std::unordered_map<int, int>& namedKeys()
{
    // Several Qt keys may share one code. Qt can report the shifted character as a key of its own,
    // so the semicolon key may arrive as Key_Semicolon or Key_Colon, and both give 186.
    static const std::unordered_map<int, int> keys = {
        {Qt::Key_Backspace, KeyboardEvent::BACKSPACE},
        {Qt::Key_Tab, KeyboardEvent::TAB},
        {Qt::Key_Backtab, KeyboardEvent::TAB},
        {Qt::Key_Return, KeyboardEvent::ENTER},
        {Qt::Key_Enter, KeyboardEvent::ENTER},
        {Qt::Key_Shift, KeyboardEvent::SHIFT},
        {Qt::Key_Control, KeyboardEvent::CONTROL},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        // Escape is the desktop's stand-in for the device's back key.
        {Qt::Key_Escape, KeyboardEvent::BACK},
        {Qt::Key_Back, KeyboardEvent::BACK},
        {Qt::Key_Menu, KeyboardEvent::MENU},
        {Qt::Key_Search, KeyboardEvent::SEARCH},
        {Qt::Key_Space, KeyboardEvent::SPACE},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, KeyboardEvent::END},
        {Qt::Key_Home, KeyboardEvent::HOME},
        {Qt::Key_Left, KeyboardEvent::LEFT},
        {Qt::Key_Up, KeyboardEvent::UP},
        {Qt::Key_Right, KeyboardEvent::RIGHT},
        {Qt::Key_Down, KeyboardEvent::DOWN},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, KeyboardEvent::DELETE},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
    };
    return keys;
}

}  // namespace

int BrowserKeyCode::fromQtKey(int qtKey)
{
    // Letters and digits have the same codes in both.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    // Qt numbers these keys consecutively, so the distance from F1 is enough: F1 gives 112, F5
    // gives 116 and F12 gives 123.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    const auto found = namedKeys().find(qtKey);
    // On 0 HostWindow sends no key-down or key-up, but text typed with the key still goes out as
    // text input.
    return found == namedKeys().end() ? 0 : found->second;
}

}  // namespace qm
