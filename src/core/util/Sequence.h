#pragma once

#include "platform/display/EventDispatcher.h"
#include "platform/time/Clock.h"

#include <deque>
#include <functional>
#include <memory>

namespace qm {

// A queue of calls with a wait before each; sends Event::COMPLETE on itself (and calls its completion
// callback) once the queue has run out. A call whose object has gone is skipped; the waits end with the
// Sequence.
class Sequence : public EventDispatcher {
public:
    explicit Sequence(std::function<void()> onComplete = {});
    ~Sequence() override;

    // Appends a call of `method` on `object`, made `delaySeconds` after the call before it (at once for 0).
    template <class T>
    void add(T* object, void (T::*method)(), double delaySeconds = 0)
    {
        const ListenerOwner& owner = *object;
        addEntry(owner.lifeToken(), [object, method] { (object->*method)(); }, delaySeconds);
    }

    // Runs the queue from its head; a call with no wait runs at once, in the same turn as the one before.
    void start();
    // Cancels a pending wait; the entries stay and a later start() begins with the head again.
    void stop();

    bool isRunning() const { return m_running; }
    int size() const { return static_cast<int>(m_queue.size()); }

private:
    struct Entry {
        std::weak_ptr<const void> objectLife;
        std::function<void()> call;
        double delayMs;
    };

    void addEntry(std::weak_ptr<const void> objectLife, std::function<void()> call, double delaySeconds);
    // Runs entries until a wait, a stop or the end of the queue.
    void proceed();
    // Takes the head out and calls it; false when the call ended this Sequence.
    bool callHead();
    void finish();

    std::function<void()> m_onComplete;
    std::deque<Entry> m_queue;
    ScheduledCall m_wait;
    bool m_running = false;
};

}  // namespace qm
