#include "platform/display/DecodedPictureCache.h"

#include "platform/display/CachedPixels.h"

namespace qm {

DecodedPictureCache& DecodedPictureCache::instance()
{
    // Never destroyed: pictures held by other singletons leave it while the program ends.
    static auto* cache = new DecodedPictureCache;
    return *cache;
}

void DecodedPictureCache::setBudget(std::size_t bytes)
{
    m_budget = bytes;
    trimTo(m_budget);
}

void DecodedPictureCache::use(CachedPixels& pixels, std::size_t bytes)
{
    if (pixels.m_held) {
        m_order.splice(m_order.end(), m_order, pixels.m_place);
        m_heldBytes -= pixels.m_bytes;
    } else {
        pixels.m_place = m_order.insert(m_order.end(), &pixels);
        pixels.m_held = true;
    }
    pixels.m_bytes = bytes;
    m_heldBytes += bytes;
    trimTo(m_budget);
}

void DecodedPictureCache::forget(CachedPixels& pixels)
{
    if (!pixels.m_held) return;
    m_order.erase(pixels.m_place);
    m_heldBytes -= pixels.m_bytes;
    pixels.m_held = false;
}

// The most recently used stays whatever its size: it is about to be drawn.
void DecodedPictureCache::trimTo(std::size_t bytes)
{
    while (m_heldBytes > bytes && m_order.size() > 1) {
        CachedPixels* oldest = m_order.front();
        forget(*oldest);
        oldest->releasePixels();
    }
}

}  // namespace qm
