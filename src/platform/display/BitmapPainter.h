#pragma once

#include "platform/display/Bitmap.h"

#include <QPainter>

namespace qm {

// Paints a bitmap's pixels (its own or a recoloured copy) with the bitmap's snapping and smoothing.
class BitmapPainter {
public:
    // `clearStaysClear`: the pixels are clear wherever the bitmap's own are, so only the part round its
    // visible pixels needs drawing.
    static void paint(const Bitmap& bitmap, QPainter& painter, const QImage& pixels, bool smoothing,
                      bool clearStaysClear);
};

}  // namespace qm
