/*
 * Fills an opaque white bitmap with smooth grey noise; the fixed seed gives equal sizes the same
 * grain.
 */
#include "screens/NoiseBackdrop.h"

#include "platform/display/BitmapData.h"

namespace qm {

NoiseBackdrop::NoiseBackdrop(int width, int height)
    : Bitmap(std::make_shared<BitmapData>(width, height, false, 0xFFFFFFFF))
{
    bitmapData()->perlinNoise(BASE, BASE, OCTAVES, SEED, false, true, true);
    setAlpha(ALPHA);
}

}  // namespace qm
