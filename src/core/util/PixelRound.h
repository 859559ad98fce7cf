#pragma once

#include <cmath>

namespace qm {

// Rounds to the nearest whole number, halves upward (so -2.5 gives -2): how every layout and percentage of
// the program rounds.
inline double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

}  // namespace qm
