#pragma once

#include "platform/display/Bitmap.h"

#include <QPainter>

namespace qm {

// Paints a bitmap's pixels (its own or a recoloured copy) with the bitmap's snapping and smoothing.
class BitmapPainter {
public:
    static void paint(const Bitmap& bitmap, QPainter& painter, const QImage& pixels, bool smoothing);
};

}  // namespace qm
