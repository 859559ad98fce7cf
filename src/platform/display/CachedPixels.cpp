/*
 * Dying pixels leave the cache, so it keeps no dangling pointer.
 */
#include "platform/display/CachedPixels.h"

#include "platform/display/DecodedPictureCache.h"

namespace qm {

CachedPixels::~CachedPixels()
{
    DecodedPictureCache::instance().forget(*this);
}

}  // namespace qm
