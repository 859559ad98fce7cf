/*
 * Works on spans that include their left and top edge but not their right and bottom ones.
 */
#pragma once

#include <algorithm>

namespace qm {

// An axis-aligned rectangle; an empty one (no width or no height) contributes nothing to unions.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(double px, double py) const
    {
        return px >= x && px < right() && py >= y && py < bottom();
    }

    Rectangle united(const Rectangle& other) const
    {
        // An empty rectangle still has a position, which would stretch the result if it reached
        // the minimum and maximum below.
        if (other.isEmpty()) return *this;
        if (isEmpty()) return other;
        const double l = std::min(x, other.x);
        const double t = std::min(y, other.y);
        return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
    }

    Rectangle intersected(const Rectangle& other) const
    {
        const double l = std::max(x, other.x);
        const double t = std::max(y, other.y);
        const double r = std::min(right(), other.right());
        const double b = std::min(bottom(), other.bottom());
        // Rectangles that merely touch do not overlap: spans 0 to 10 and 10 to 20 give l = r = 10,
        // and the result is the zero rectangle, not one placed at 10.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace qm
