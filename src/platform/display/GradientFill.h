#pragma once

#include "platform/display/Point.h"

#include <cstdint>
#include <vector>

namespace qm {

// A gradient for Graphics fills: colours with alpha at ratios 0..1 along a line (LINEAR) or outwards from a
// centre (RADIAL). Outside the ratios the end colours continue.
struct GradientFill {
    enum class Type { LINEAR, RADIAL };

    struct Stop {
        double ratio = 0;
        std::uint32_t color = 0;
        double alpha = 1;
    };

    Type type = Type::LINEAR;
    std::vector<Stop> stops;
    // LINEAR: from `start` (ratio 0) to `end` (ratio 1). RADIAL: `start` is the centre, `radius` reaches ratio 1.
    Point start;
    Point end;
    double radius = 0;

    static GradientFill linear(const Point& from, const Point& to, std::vector<Stop> stops)
    {
        return {Type::LINEAR, std::move(stops), from, to, 0};
    }
    static GradientFill radial(const Point& centre, double radius, std::vector<Stop> stops)
    {
        return {Type::RADIAL, std::move(stops), centre, centre, radius};
    }
};

}  // namespace qm
