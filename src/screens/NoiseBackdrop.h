#pragma once

#include "platform/display/Bitmap.h"

#include <memory>

namespace qm {

// The faint grain laid over the backdrops of the full-screen panels: a stage-sized white picture of
// grey-scale fractal noise, almost transparent.
class NoiseBackdrop : public Bitmap {
public:
    static constexpr double BASE = 4;
    static constexpr int OCTAVES = 3;
    static constexpr int SEED = 11235;
    static constexpr double ALPHA = 4.0 / 255;

    NoiseBackdrop(int width, int height);
};

using NoiseBackdropPtr = std::shared_ptr<NoiseBackdrop>;

}  // namespace qm
