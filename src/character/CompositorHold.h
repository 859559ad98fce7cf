#pragma once

#include "platform/display/ListenerOwner.h"

#include <functional>
#include <memory>
#include <vector>

namespace qm {

// The colour screen's claim on the shared compositor: while it is held, what another part asks the compositor
// to redraw waits, newest request per owner, and runs once the hold is released, so the live build is never
// swapped for another one under the user's hands.
class CompositorHold {
public:
    bool isHeld() const { return m_held; }
    void take() { m_held = true; }
    // Ends the hold, then runs the waiting redraws whose owners still live, in the order they first asked.
    void release();
    // Keeps the redraw for the release; a later one of the same owner replaces it.
    void defer(const ListenerOwner& owner, std::function<void()> redraw);
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Waiting {
        std::weak_ptr<const void> owner;
        std::function<void()> redraw;
    };

    bool m_held = false;
    std::vector<Waiting> m_waiting;
};

}  // namespace qm
