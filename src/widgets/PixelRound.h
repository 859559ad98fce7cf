#pragma once

#include <cmath>

namespace qm {

// Rounds to the nearest whole pixel, halves upward (so -2.5 gives -2), as the widget layouts are defined.
inline double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

}  // namespace qm
