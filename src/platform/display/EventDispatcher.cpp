/*
 * Stores handlers by event type and runs them, first on the target and then, for a bubbling event,
 * up the chain of parentDispatcher. Listeners are tied to their owner by address and a weak life
 * token, so a dead owner's handler is skipped and its entry swept out by a later add or delivery
 * of that type.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace qm {

void EventDispatcher::addEventListener(const std::string& type, const ListenerOwner& owner, const std::string& key,
                                       Handler handler, int priority)
{
    auto& list = m_listeners[type];
    // A dead owner's entry goes first: a new owner may live at the same address.
    std::erase_if(list, [](const Listener& l) { return l.ownerLife.expired(); });
    const auto same = [&](const Listener& l) { return l.owner == &owner && l.key == key; };
    // The same owner and key keep their first handler and priority; a repeated add is ignored.
    if (std::any_of(list.begin(), list.end(), same)) return;
    // Higher priorities run first and equals in order of adding: a new 5 joining 5, 0 goes between
    // them.
    const auto after = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.priority < priority; });
    list.insert(after, Listener{&owner, owner.lifeToken(), key, priority, std::move(handler)});
}

void EventDispatcher::removeEventListener(const std::string& type, const ListenerOwner& owner, const std::string& key)
{
    const auto found = m_listeners.find(type);
    if (found == m_listeners.end()) return;
    std::erase_if(found->second, [&](const Listener& l) { return l.owner == &owner && l.key == key; });
}

void EventDispatcher::removeListenersOf(const ListenerOwner& owner)
{
    for (auto& [type, list] : m_listeners) std::erase_if(list, [&](const Listener& l) { return l.owner == &owner; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    const auto found = m_listeners.find(type);
    if (found == m_listeners.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [](const Listener& l) { return !l.ownerLife.expired(); });
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    event.m_target = this;
    event.m_propagationStopped = event.m_immediateStopped = false;
    // Each hop keeps its dispatcher's life in view: a listener may destroy the object it is told about.
    std::weak_ptr<const void> life = lifeToken();
    EventDispatcher* current = this;
    while (current) {
        current->deliver(event);
        // Life is tested before parentDispatcher is called on current, which a handler may have
        // destroyed.
        if (event.m_propagationStopped || !event.bubbles() || life.expired()) break;
        current = current->parentDispatcher();
        life = current ? current->lifeToken() : std::weak_ptr<const void>{};
    }
    return !event.m_propagationStopped;
}

void EventDispatcher::deliver(Event& event)
{
    const auto found = m_listeners.find(event.type());
    if (found == m_listeners.end()) return;
    std::erase_if(found->second, [](const Listener& l) { return l.ownerLife.expired(); });
    // Handlers may change the list, so a copy is walked: a listener added meanwhile waits for the
    // next delivery, and one removed still runs this time if its owner lives.
    const std::vector<Listener> snapshot = found->second;
    const std::weak_ptr<const void> selfLife = lifeToken();
    event.m_currentTarget = this;
    for (const Listener& listener : snapshot) {
        if (listener.ownerLife.expired()) continue;
        listener.handler(event);
        if (event.m_immediateStopped || selfLife.expired()) return;
    }
}

}  // namespace qm
