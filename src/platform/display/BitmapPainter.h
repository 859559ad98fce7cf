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
    // The pixels of `data` worth drawing with the painter's transform, clear pixels adding nothing: all of them,
    // or those round its visible pixels when it is only moved and scaled (a turned part has edges of its own).
    // The pixels of a bitmap being drawn into itself are not scanned: they are changing.
    static QRect drawnPart(const BitmapData& data, const QPainter& painter);
    // The smallest rectangle holding every pixel of `data` that is not transparent black.
    static QRect visiblePixels(const BitmapData& data);

private:
    static void drawInBands(QPainter& painter, const QRectF& part, const QImage& pixels);
};

}  // namespace qm
