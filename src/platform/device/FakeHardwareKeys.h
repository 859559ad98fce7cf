#pragma once

#include "platform/device/HardwareKeys.h"

namespace qm {

// Hardware keys for tests: the test presses them and sees whether the press was cancelled.
class FakeHardwareKeys : public HardwareKeys {
public:
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    // True when the listener cancelled the system's action.
    bool press(HardwareKey key) const { return m_listener && m_listener(key); }

private:
    Listener m_listener;
};

}  // namespace qm
