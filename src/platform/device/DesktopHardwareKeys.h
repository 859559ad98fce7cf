#pragma once

#include "platform/device/HardwareKeys.h"

#include <memory>
#include <optional>

class QEvent;

namespace qm {

class ApplicationEventFilter;

// The device keys on a desktop: back is Escape, the keyboard's Back key and the mouse's back button; menu is
// the Menu key; search is the Search key. A cancelled key does not reach the window.
class DesktopHardwareKeys : public HardwareKeys {
public:
    DesktopHardwareKeys();
    ~DesktopHardwareKeys() override;

    void setListener(Listener listener) override { m_listener = std::move(listener); }
    // The device key an event stands for, if any.
    static std::optional<HardwareKey> keyOf(const QEvent& event);

private:
    bool handle(const QEvent& event) const;

    Listener m_listener;
    std::unique_ptr<ApplicationEventFilter> m_filter;
};

}  // namespace qm
