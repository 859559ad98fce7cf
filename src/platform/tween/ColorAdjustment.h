#pragma once

#include "platform/display/ColorMatrixFilter.h"

#include <cstdint>

namespace qm {

// The colour-matrix look a tween gives a node: a colorize towards a tone by luminance, then a contrast.
struct ColorAdjustment {
    using Values = ColorMatrixFilter::Values;

    std::uint32_t colorizeColor = 0;
    double colorizeAmount = 0;
    double contrast = 1;

    bool isNeutral() const { return colorizeAmount == 0 && contrast == 1; }
    // Contrast . colorize as one matrix: the colorize applies first.
    Values matrix() const;

    static Values identityMatrix();
    static Values colorizeMatrix(std::uint32_t rgb, double amount);
    static Values contrastMatrix(double factor);
    // The matrix that applies `inner` first and then `outer`.
    static Values combine(const Values& outer, const Values& inner);

    friend bool operator==(const ColorAdjustment&, const ColorAdjustment&) = default;
};

}  // namespace qm
