#include "support/EventLoopWait.h"

#include "platform/time/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace qm {

namespace {

// One turn: wait for the next event (the waker bounds the wait), handle what came, then one clock frame.
void turn()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Clock::instance().advanceFrames(1);
}

}  // namespace

bool EventLoopWait::until(const std::function<bool()>& done, int timeoutMs)
{
    QTimer waker;
    waker.start(2);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        turn();
    }
    return true;
}

void EventLoopWait::frames(int count)
{
    QTimer waker;
    waker.start(2);
    for (int i = 0; i < count; ++i) turn();
}

}  // namespace qm
