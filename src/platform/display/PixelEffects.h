#pragma once

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/GlowFilter.h"

#include <QImage>

#include <array>

namespace qm {

// The per-pixel work of filters and colour transforms on premultiplied ARGB32 layers.
class PixelEffects {
public:
    template <int SLOT_BITS>
    class RecolourSlots;

    // How far (in pixels, per side) a filter's result reaches beyond the pixels it is given.
    static int margin(const Filter& filter);
    static void apply(QImage& layer, const Filter& filter);
    static void applyGlow(QImage& layer, const GlowFilter& glow);
    static void applyColorMatrix(QImage& layer, const ColorMatrixFilter& matrix);
    // Maps every pixel of `area` (inside the layer) through `recolour`, which takes and gives un-premultiplied
    // 0xAARRGGBB.
    template <class F>
    static void recolour(QImage& layer, const F& recolour, const QRect& area);
    static void applyColorTransform(QImage& layer, const ColorTransform& transform);
    static void applyColorTransform(QImage& layer, const ColorTransform& transform, const QRect& area);
    // Scales each pixel of `layer` by the alpha of the same pixel of `coverage` (an image of the same size),
    // as a mask does.
    static void applyCoverage(QImage& layer, const QImage& coverage);
};

// Pictures repeat few colours, so results are kept in a table keyed by the pixel: a slot is only used when it
// holds that very pixel. Transparent black, the common pixel of a layer, fills it at first.
template <int SLOT_BITS>
class PixelEffects::RecolourSlots {
public:
    explicit RecolourSlots(QRgb clearResult) { m_slots.fill({0, clearResult}); }

    // Maps every pixel of `area` (inside the layer) through `recolour`, as PixelEffects::recolour.
    template <class F>
    void recolour(QImage& layer, const F& recolour, const QRect& area)
    {
        const QRect r = area.intersected(layer.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                Slot& slot = m_slots[(line[x] * 0x9E3779B1u) >> (32 - SLOT_BITS)];
                if (slot.in != line[x]) slot = {line[x], qPremultiply(recolour(qUnpremultiply(line[x])))};
                line[x] = slot.out;
            }
        }
    }

private:
    struct Slot {
        QRgb in;
        QRgb out;
    };
    std::array<Slot, std::size_t{1} << SLOT_BITS> m_slots;
};

template <class F>
void PixelEffects::recolour(QImage& layer, const F& recolour, const QRect& area)
{
    RecolourSlots<11>(qPremultiply(recolour(0u))).recolour(layer, recolour, area);
}

}  // namespace qm
