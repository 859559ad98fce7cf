#pragma once

#include "platform/display/Bitmap.h"

namespace qm {

// The faint grain laid over the backdrops of the full-stage screens: white with grey-scale fractal noise,
// shown almost transparent.
class NoiseBackdrop {
public:
    static constexpr double BASE = 4;
    static constexpr int OCTAVES = 3;
    static constexpr int SEED = 11235;
    static constexpr double ALPHA = 4.0 / 255.0;

    // A new picture of the size; it takes no pointer input.
    static BitmapPtr make(int width, int height);
};

}  // namespace qm
