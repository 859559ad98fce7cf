#pragma once

namespace qm {

// A position in some coordinate space of the display tree.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace qm
