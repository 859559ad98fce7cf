/*
 * Holds a clone of each offered picture until finish answers the request.
 */
#include "platform/device/FakeCameraRoll.h"

#include "platform/display/BitmapData.h"

#include <cassert>

namespace qm {

void FakeCameraRoll::addBitmap(const BitmapData& picture, Done done)
{
    ++m_requests;
    m_pending.push_back({picture.clone(), std::move(done)});
}

void FakeCameraRoll::finish(int index, bool saved)
{
    assert(index >= 0 && index < pending());
    // The request leaves the list before done runs, so done may add another; later ones move down,
    // 1 becoming 0 after finish(0).
    Request request = std::move(m_pending[static_cast<std::size_t>(index)]);
    m_pending.erase(m_pending.begin() + index);
    if (saved) m_saved.push_back(request.picture);
    request.done(saved);
}

}  // namespace qm
