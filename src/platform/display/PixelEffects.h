#pragma once

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/GlowFilter.h"

#include <QImage>

namespace qm {

// The per-pixel work of filters and colour transforms on premultiplied ARGB32 layers.
class PixelEffects {
public:
    // How far (in pixels, per side) a filter's result reaches beyond the pixels it is given.
    static int margin(const Filter& filter);
    static void apply(QImage& layer, const Filter& filter);
    static void applyGlow(QImage& layer, const GlowFilter& glow);
    // Maps every pixel through `recolour`, which takes and gives un-premultiplied 0xAARRGGBB.
    template <class F>
    static void recolour(QImage& layer, const F& recolour);
    static void applyColorTransform(QImage& layer, const ColorTransform& transform);
};

template <class F>
void PixelEffects::recolour(QImage& layer, const F& recolour)
{
    // Transparent black is the common pixel of a layer; its result is worked out once.
    const QRgb clearResult = qPremultiply(recolour(0u));
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            line[x] = line[x] == 0 ? clearResult : qPremultiply(recolour(qUnpremultiply(line[x])));
        }
    }
}

}  // namespace qm
