/*
 * Builds, applies and inverts affine transforms with plain double arithmetic.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

Matrix Matrix::fromTransform(double x, double y, double rotationDegrees, double scaleX, double scaleY)
{
    double cosR = 1;
    double sinR = 0;
    // Without rotation the sine stays exactly 0, so b and c compare equal to 0 and isAxisAligned()
    // holds. The computed sine of 180 degrees is tiny but not 0.
    if (rotationDegrees != 0) {
        const double radians = rotationDegrees * std::numbers::pi / 180.0;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    return {cosR * scaleX, sinR * scaleX, -sinR * scaleY, cosR * scaleY, x, y};
}

Rectangle Matrix::mapRect(const Rectangle& r) const
{
    const Point corners[] = {map({r.left(), r.top()}), map({r.right(), r.top()}), map({r.left(), r.bottom()}),
                             map({r.right(), r.bottom()})};
    // Rotation or a negative scale can swap the corners' order, so the box is taken over all four.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<Matrix> Matrix::inverted() const
{
    const double det = a * d - b * c;
    // A zero scale flattens the plane and has no inverse; the isfinite test also catches NaN,
    // which compares unequal to 0.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    const double ia = d / det;
    const double ib = -b / det;
    const double ic = -c / det;
    const double id = a / det;
    // The translation is undone through the inverse: scale 2 with tx 10 gives ia 0.5 and tx -5, so
    // 14 maps back to 2.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace qm
