/*
 * Tests a picture against the side limit: null fails, and a side exactly at the limit passes.
 */
#include "support/PictureLimit.h"

#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"

namespace qm {

bool PictureLimit::holds(const std::shared_ptr<BitmapData>& picture)
{
    return picture && picture->width() <= UrlLoader::MAX_PICTURE_SIDE &&
           picture->height() <= UrlLoader::MAX_PICTURE_SIDE;
}

}  // namespace qm
