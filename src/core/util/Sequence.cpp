/*
 * Runs queued calls in order. proceed() either calls the head at once or leaves it queued behind a
 * Clock wait, and every call goes through callHead(), which reports whether this Sequence outlived
 * it.
 */
#include "core/util/Sequence.h"

#include <algorithm>

namespace qm {

Sequence::Sequence(std::function<void()> onComplete) : m_onComplete(std::move(onComplete)) {}

Sequence::~Sequence()
{
    m_wait.cancel();
}

void Sequence::addEntry(std::weak_ptr<const void> objectLife, std::function<void()> call, double delaySeconds)
{
    // A negative delay counts as 0, so -1 waits not at all while 0.5 becomes 500 ms.
    m_queue.push_back({std::move(objectLife), std::move(call), std::max(delaySeconds, 0.0) * 1000.0});
}

void Sequence::start()
{
    stop();
    m_running = true;
    proceed();
}

void Sequence::stop()
{
    m_wait.cancel();
    m_running = false;
}

void Sequence::proceed()
{
    while (m_running) {
        if (m_queue.empty()) {
            finish();
            return;
        }
        if (m_queue.front().delayMs > 0) {
            m_wait = Clock::instance().callLater(*this, m_queue.front().delayMs, [this] {
                if (callHead()) proceed();
            });
            return;
        }
        if (!callHead()) return;
    }
}

bool Sequence::callHead()
{
    const Entry head = std::move(m_queue.front());
    // Popped before the call, so the call may add entries or destroy this Sequence while head
    // stays valid on the stack.
    m_queue.pop_front();
    if (head.objectLife.expired()) return true;
    const auto life = lifeToken();
    head.call();
    return !life.expired();
}

void Sequence::finish()
{
    m_running = false;
    const auto life = lifeToken();
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
    if (!life.expired() && m_onComplete) m_onComplete();
}

}  // namespace qm
