#pragma once

namespace qm {

// Where the avatar copy stood in the wallpaper preview, as fractions of the preview window: its centre and
// its shown size.
struct WallpaperMeasures {
    double relX = 0.5;
    double relY = 0.5;
    double relW = 0;
    double relH = 0;
};

}  // namespace qm
