/*
 * Hands a played reading to the listener, or drops it when none is set.
 */
#include "platform/device/FakeAccelerometer.h"

namespace qm {

void FakeAccelerometer::play(const Acceleration& reading) const
{
    if (m_listener) m_listener(reading);
}

}  // namespace qm
