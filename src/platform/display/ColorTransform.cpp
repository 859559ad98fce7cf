/*
 * Applies a multiplier and an offset to the channels of a packed colour, and composes such
 * transforms. Composing works on the raw numbers, while rounding and clamping happen in apply, so
 * a composed transform can differ from two applied in turn when the first result would have been
 * clamped.
 */
#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

std::uint32_t channel(std::uint32_t value, double multiplier, double offset)
{
    // Clamped while still a double, because casting a negative or oversized value to unsigned is
    // undefined.
    const double v = std::round(value * multiplier + offset);
    return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

ColorTransform ColorTransform::tint(std::uint32_t rgb)
{
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.redOffset = (rgb >> 16) & 0xFF;
    t.greenOffset = (rgb >> 8) & 0xFF;
    t.blueOffset = rgb & 0xFF;
    return t;
}

bool ColorTransform::isIdentity() const
{
    return *this == ColorTransform{};
}

ColorTransform ColorTransform::concat(const ColorTransform& inner) const
{
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    // The outer multiplier scales the inner offset too: 0.5 over an inner offset of 100, plus an
    // own offset of 10, gives 60.
    r.redOffset = redMultiplier * inner.redOffset + redOffset;
    r.greenOffset = greenMultiplier * inner.greenOffset + greenOffset;
    r.blueOffset = blueMultiplier * inner.blueOffset + blueOffset;
    r.alphaOffset = alphaMultiplier * inner.alphaOffset + alphaOffset;
    return r;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const
{
    const std::uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
    const std::uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    const std::uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    const std::uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace qm
