#include "platform/display/BitmapPainter.h"

#include "platform/display/BitmapDataImage.h"

#include <cmath>

namespace qm {

namespace {

// Smoothing reads a source pixel beyond the visible ones; one more keeps the edge of the drawn part clear.
constexpr int SMOOTHING_MARGIN = 2;

// The source pixels worth drawing: all of them, or those round the bitmap's visible pixels when it is only
// moved and scaled (a turned part has edges of its own). The pixels of a bitmap being drawn into itself are
// not scanned: they are changing.
QRect drawnPart(const Bitmap& bitmap, const QPainter& painter, const QImage& pixels, bool clearStaysClear)
{
    const BitmapData& data = *bitmap.bitmapData();
    if (!clearStaysClear || painter.transform().type() > QTransform::TxScale ||
        painter.device() == &BitmapDataImage::image(data)) {
        return pixels.rect();
    }
    const Rectangle visible = data.visibleBounds();
    if (visible.isEmpty()) return {};
    return QRect(static_cast<int>(visible.x), static_cast<int>(visible.y), static_cast<int>(visible.width),
                 static_cast<int>(visible.height))
        .adjusted(-SMOOTHING_MARGIN, -SMOOTHING_MARGIN, SMOOTHING_MARGIN, SMOOTHING_MARGIN)
        .intersected(pixels.rect());
}

}  // namespace

void BitmapPainter::paint(const Bitmap& bitmap, QPainter& painter, const QImage& pixels, bool smoothing,
                          bool clearStaysClear)
{
    const QRect part = drawnPart(bitmap, painter, pixels, clearStaysClear);
    if (part.isEmpty()) return;
    QTransform transform = painter.transform();
    const bool unscaled = transform.type() <= QTransform::TxTranslate;
    const Bitmap::PixelSnapping snapping = bitmap.pixelSnapping();
    if (snapping == Bitmap::PixelSnapping::ALWAYS || (snapping == Bitmap::PixelSnapping::AUTO && unscaled)) {
        transform.setMatrix(transform.m11(), transform.m12(), 0, transform.m21(), transform.m22(), 0,
                            std::round(transform.dx()), std::round(transform.dy()), 1);
        painter.setTransform(transform);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, bitmap.smoothing() || smoothing);
    painter.drawImage(QRectF(part), pixels, QRectF(part));
}

}  // namespace qm
