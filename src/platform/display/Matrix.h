#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <optional>

namespace qm {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// `left * right` applies `right` first, so a world matrix is parentWorld * local.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    // translate . rotate . scale, rotation in degrees clockwise (y points down).
    static Matrix fromTransform(double x, double y, double rotationDegrees, double scaleX, double scaleY);
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point map(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the mapped corners.
    Rectangle mapRect(const Rectangle& r) const;
    std::optional<Matrix> inverted() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // True when the matrix only scales and translates (no rotation, no skew).
    bool isAxisAligned() const { return b == 0 && c == 0; }

    friend Matrix operator*(const Matrix& l, const Matrix& r)
    {
        return {l.a * r.a + l.c * r.b,       l.b * r.a + l.d * r.b,       l.a * r.c + l.c * r.d,
                l.b * r.c + l.d * r.d,       l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace qm
