#pragma once

#include "character/CharacterAsset.h"
#include "platform/display/Bitmap.h"

#include <string>
#include <vector>

namespace qm {

class DisplayObject;

// The picture an avatar shows: the compositor's content drawn once, at scale 1 in the compositor's own
// coordinates, into a new transparent bitmap that belongs to the caller and no longer follows the build.
class CharacterSnapshot {
public:
    // The layers lose their highlight first, so no glow of the colour screen gets into the picture. The size is
    // the content's own bounds, each side at least one pixel (an empty build gives 1 x 1).
    static BitmapPtr take(const DisplayObject& compositor, const std::vector<CharacterAssetPtr>& layers,
                          const std::string& environment);

private:
    // The big screen scales avatars freely, so its pictures are smoothed and kept off the pixel grid; the
    // small screens show them at whole pixels, unsmoothed, for crisp edges.
    static void applyLook(Bitmap& picture, const std::string& environment);
    static BitmapDataPtr pixelsOf(const DisplayObject& compositor);
};

}  // namespace qm
