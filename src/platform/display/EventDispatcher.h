#pragma once

#include "platform/display/Event.h"
#include "platform/display/ListenerOwner.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qm {

// Synchronous event delivery: highest priority first, then in the order added. The listeners of a send are
// those present when it starts; adding the same (owner, key) again changes nothing; a listener whose owner
// has died is skipped and dropped. Bubbling events then travel up through parentDispatcher().
class EventDispatcher : public ListenerOwner {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override = default;

    // `key` tells listeners of one owner apart (a member function's identity, or any text the owner picks).
    void addEventListener(const std::string& type, const ListenerOwner& owner, const std::string& key,
                          Handler handler, int priority = 0);
    void removeEventListener(const std::string& type, const ListenerOwner& owner, const std::string& key);
    // Removes every listener that `owner` holds on this dispatcher.
    void removeListenersOf(const ListenerOwner& owner);
    bool hasEventListener(const std::string& type) const;

    // A member function listener: `method` takes the event class it expects; events of another class are
    // not passed to it.
    template <class T, class E>
    void addEventListener(const std::string& type, T* owner, void (T::*method)(E&), int priority = 0)
    {
        addEventListener(type, *owner, methodKey(method), [owner, method](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (owner->*method)(*typed);
        }, priority);
    }

    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*method)(E&))
    {
        removeEventListener(type, *owner, methodKey(method));
    }

    // Sends the event to this dispatcher's listeners (and up the chain when it bubbles).
    // Returns false when a listener stopped it.
    bool dispatchEvent(Event& event);

protected:
    virtual EventDispatcher* parentDispatcher() const { return nullptr; }

private:
    struct Listener {
        const void* owner;
        std::weak_ptr<const void> ownerLife;
        std::string key;
        int priority;
        Handler handler;
    };

    template <class M>
    static std::string methodKey(M method)
    {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void deliver(Event& event);

    std::map<std::string, std::vector<Listener>, std::less<>> m_listeners;
};

}  // namespace qm
