#include "platform/display/BitmapPainter.h"

#include "platform/display/BitmapDataImage.h"

#include <cmath>

namespace qm {

namespace {

// Smoothing reads a source pixel beyond the visible ones; one more keeps the edge of the drawn part clear.
constexpr int SMOOTHING_MARGIN = 2;

// The raster engine shares out a draw from 96 rows on.
constexpr int BAND_ROWS = 95;

}  // namespace

void BitmapPainter::paint(const Bitmap& bitmap, QPainter& painter, const QImage& pixels, bool smoothing,
                          bool clearStaysClear)
{
    const QRect part = clearStaysClear ? drawnPart(*bitmap.bitmapData(), painter).intersected(pixels.rect())
                                       : pixels.rect();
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
    drawInBands(painter, QRectF(part), pixels);
}

// The raster engine shares a transformed draw of many rows out among its threads; on a single or busy core
// the hand-over costs more than it saves. Drawn in bands of rows, each clipped to its own, the same pixels
// come out on the calling thread.
void BitmapPainter::drawInBands(QPainter& painter, const QRectF& part, const QImage& pixels)
{
    const QTransform transform = painter.transform();
    const QRect drawn = transform.mapRect(part).toAlignedRect();
    if (transform.type() <= QTransform::TxTranslate || drawn.height() <= BAND_ROWS) {
        painter.drawImage(part, pixels, part);
        return;
    }
    for (int top = drawn.top(); top <= drawn.bottom(); top += BAND_ROWS) {
        painter.save();
        painter.resetTransform();
        painter.setClipRect(QRect(drawn.left(), top, drawn.width(), BAND_ROWS), Qt::IntersectClip);
        painter.setTransform(transform);
        painter.drawImage(part, pixels, part);
        painter.restore();
    }
}

QRect BitmapPainter::drawnPart(const BitmapData& data, const QPainter& painter)
{
    const QImage& own = BitmapDataImage::image(data);
    if (painter.transform().type() > QTransform::TxScale || painter.device() == &own) return own.rect();
    const QRect visible = visiblePixels(data);
    if (visible.isEmpty()) return {};
    return visible.adjusted(-SMOOTHING_MARGIN, -SMOOTHING_MARGIN, SMOOTHING_MARGIN, SMOOTHING_MARGIN)
        .intersected(own.rect());
}

QRect BitmapPainter::visiblePixels(const BitmapData& data)
{
    const Rectangle r = data.visibleBounds();
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

}  // namespace qm
