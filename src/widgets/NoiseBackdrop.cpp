/*
 * Fills an opaque bitmap with seeded noise and wraps it for display.
 */
#include "widgets/NoiseBackdrop.h"

#include "platform/display/BitmapData.h"

#include <algorithm>

namespace qm {

BitmapPtr NoiseBackdrop::make(int width, int height)
{
    // A width or height of zero or less becomes 1.
    auto pixels = std::make_shared<BitmapData>(std::max(1, width), std::max(1, height), false, 0xFFFFFFFF);
    pixels->perlinNoise(BASE, BASE, OCTAVES, SEED, false, true, true);
    auto noise = std::make_shared<Bitmap>(pixels);
    noise->setAlpha(ALPHA);
    noise->setMouseEnabled(false);
    return noise;
}

}  // namespace qm
