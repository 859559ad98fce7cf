/*
 * Watches the application's events for presses that stand for a device key and offers them to the
 * listener. handle answers true only when keyOf names a key, a listener is set and that listener
 * returns true.
 */
#include "platform/device/DesktopHardwareKeys.h"

#include "platform/device/ApplicationEventFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qm {

DesktopHardwareKeys::DesktopHardwareKeys()
    : m_filter(std::make_unique<ApplicationEventFilter>([this](QEvent& event) { return handle(event); }))
{
}

DesktopHardwareKeys::~DesktopHardwareKeys() = default;

std::optional<HardwareKey> DesktopHardwareKeys::keyOf(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress) {
        if (static_cast<const QMouseEvent&>(event).button() == Qt::BackButton) return HardwareKey::Back;
        return std::nullopt;
    }
    if (event.type() != QEvent::KeyPress) return std::nullopt;
    switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return HardwareKey::Back;
    case Qt::Key_Menu:
        return HardwareKey::Menu;
    case Qt::Key_Search:
        return HardwareKey::Search;
    default:
        return std::nullopt;
    }
}

bool DesktopHardwareKeys::handle(const QEvent& event) const
{
    const std::optional<HardwareKey> key = keyOf(event);
    // The order matters: the key is unwrapped and the listener called only after both are known to
    // be there.
    return key && m_listener && m_listener(*key);
}

}  // namespace qm
