#pragma once

#include <QColor>
#include <QImage>

namespace qm {

// Draws a cartoon outline just inside a silhouette, so art authors only draw filled shapes and every
// piece gets the same even line whatever its shape.
class OutlineRing {
public:
    // A picture of `silhouette`'s size holding a ring `width` pixels wide along the inside of its edge.
    static QImage make(const QImage& silhouette, double width, const QColor& color);
};

}  // namespace qm
