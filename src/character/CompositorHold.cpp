/*
 * Queues redraws by owner while the hold stands and runs them in order on release.
 */
#include "character/CompositorHold.h"

#include <algorithm>
#include <utility>

namespace qm {

void CompositorHold::release()
{
    // Cleared first, and the queue moved out, so that redraws run below may take the hold or defer
    // anew without disturbing the loop.
    m_held = false;
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& entry : waiting) {
        // A redraw may take the hold again; the rest then wait for the next release.
        if (m_held) {
            m_waiting.push_back(entry);
            continue;
        }
        if (!entry.owner.expired()) entry.redraw();
    }
}

void CompositorHold::defer(const ListenerOwner& owner, std::function<void()> redraw)
{
    const auto token = owner.lifeToken();
    // Compares ownership rather than pointers, which also works for owners that have died.
    const auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& entry) {
        return !entry.owner.owner_before(token) && !token.owner_before(entry.owner);
    });
    if (same != m_waiting.end())
        same->redraw = std::move(redraw);
    else
        m_waiting.push_back({token, std::move(redraw)});
}

}  // namespace qm
