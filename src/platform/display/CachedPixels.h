#pragma once

#include <cstddef>
#include <list>

namespace qm {

// Pixels that can be thrown away and made again (a picture decoded from bytes it keeps): the decoded-picture
// cache holds them while they fit its budget and tells the least recently used ones to let go.
class CachedPixels {
public:
    CachedPixels() = default;
    CachedPixels(const CachedPixels&) = delete;
    CachedPixels& operator=(const CachedPixels&) = delete;
    // Leaves the cache.
    virtual ~CachedPixels();

protected:
    virtual void releasePixels() = 0;

private:
    friend class DecodedPictureCache;
    std::list<CachedPixels*>::iterator m_place;
    std::size_t m_bytes = 0;
    bool m_held = false;
};

}  // namespace qm
