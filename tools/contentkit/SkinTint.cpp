/*
 * Recolours a grey picture pixel by pixel: brightness scales the tone, and alpha passes through.
 */
#include "SkinTint.h"

#include <algorithm>
#include <cmath>

namespace qm {

QImage SkinTint::colorize(const QImage& grey, const QColor& tone)
{
    QImage out = grey.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Light grey (about 0xe8) maps to the tone itself; shading and outlines darken it.
            const double light = std::min(1.12, qGray(line[x]) / 232.0);
            // The power deepens shadows: grey 116 gives 0.5, then about 0.41, so a channel of 200
            // becomes 81.
            const double contrast = std::pow(light, 1.3);
            // White scales by about 1.13, which would take a channel of 240 to 271 without the
            // clamp.
            auto channel = [&](int c) { return std::clamp(static_cast<int>(std::lround(c * contrast)), 0, 255); };
            line[x] = qRgba(channel(tone.red()), channel(tone.green()), channel(tone.blue()), qAlpha(line[x]));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace qm
