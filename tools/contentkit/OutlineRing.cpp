/*
 * Turns the alpha of a filled shape into a soft line that hugs the inside of its border. A first
 * step measures how deep each pixel lies in the shape, and the second turns that depth into the
 * opacity of a single colour. Nothing is kept between calls, and the picture passed in is left
 * unchanged.
 */
#include "OutlineRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {

namespace {

// Two-pass chamfer distance from every inside pixel to the nearest outside one.
std::vector<float> insideDistances(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    // Larger than any real distance, because the picture's border counts as outside too; it marks
    // inside pixels as not yet measured.
    const float far = static_cast<float>(w + h);
    std::vector<float> d(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            d[static_cast<std::size_t>(y) * w + x] = qAlpha(line[x]) >= 128 ? far : 0.0f;
    }
    const float diagonal = std::sqrt(2.0f);
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0.0f;
        return d[static_cast<std::size_t>(y) * w + x];
    };
    // Going down and right, a pixel learns only from neighbours already visited; the reverse pass
    // brings in edges to the right and below.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float& v = d[static_cast<std::size_t>(y) * w + x];
            if (v == 0.0f)
                continue;
            v = std::min({v, at(x - 1, y) + 1.0f, at(x, y - 1) + 1.0f, at(x - 1, y - 1) + diagonal, at(x + 1, y - 1) + diagonal});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            float& v = d[static_cast<std::size_t>(y) * w + x];
            if (v == 0.0f)
                continue;
            v = std::min({v, at(x + 1, y) + 1.0f, at(x, y + 1) + 1.0f, at(x + 1, y + 1) + diagonal, at(x - 1, y + 1) + diagonal});
        }
    }
    return d;
}

}  // namespace

QImage OutlineRing::make(const QImage& silhouette, double width, const QColor& color)
{
    const QImage source = silhouette.convertToFormat(QImage::Format_ARGB32);
    const std::vector<float> distance = insideDistances(source);
    QImage ring(source.size(), QImage::Format_ARGB32);
    const int w = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(ring.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // With width 3, depths 1 and 2 are fully covered, depth 3 gets 0.5 and depth 4
            // nothing.
            const double cover = std::clamp(width + 0.5 - distance[static_cast<std::size_t>(y) * w + x], 0.0, 1.0);
            // The shape's own alpha is a factor, so empty pixels stay empty and a smoothed rim
            // stays smooth.
            const int alpha = static_cast<int>(std::lround(qAlpha(in[x]) * cover * color.alphaF()));
            out[x] = qRgba(color.red(), color.green(), color.blue(), alpha);
        }
    }
    return ring.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace qm
