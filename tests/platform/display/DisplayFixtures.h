#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace qm::testing {

// A shape holding one filled rectangle.
inline ShapePtr filledRect(double x, double y, double width, double height, std::uint32_t rgb, double alpha = 1)
{
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, width, height);
    shape->graphics().endFill();
    return shape;
}

// Draws `source` into a new transparent bitmap of the given size.
inline BitmapDataPtr drawn(const DisplayObject& source, int width, int height, const Matrix& matrix = {})
{
    auto target = std::make_shared<BitmapData>(width, height, true, 0);
    target->draw(source, matrix);
    return target;
}

inline int channelOf(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Whether every channel of two colours differs by at most `tolerance`.
inline bool closeColour(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int diff = channelOf(actual, shift) - channelOf(expected, shift);
        if (diff > tolerance || diff < -tolerance) return false;
    }
    return true;
}

}  // namespace qm::testing
