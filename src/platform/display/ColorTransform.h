#pragma once

#include <cstdint>

namespace qm {

// Multipliers and offsets on un-premultiplied channels (offsets in 0..255 units), results clamped.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // A full tint: every pixel takes the colour 0xRRGGBB and keeps its alpha.
    static ColorTransform tint(std::uint32_t rgb);

    bool isIdentity() const;
    // The transform that applies `inner` first and then this one.
    ColorTransform concat(const ColorTransform& inner) const;
    // Applies to an un-premultiplied 0xAARRGGBB pixel.
    std::uint32_t apply(std::uint32_t argb) const;

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace qm
