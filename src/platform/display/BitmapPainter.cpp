#include "platform/display/BitmapPainter.h"

#include <cmath>

namespace qm {

void BitmapPainter::paint(const Bitmap& bitmap, QPainter& painter, const QImage& pixels, bool smoothing)
{
    QTransform transform = painter.transform();
    const bool unscaled = transform.type() <= QTransform::TxTranslate;
    const Bitmap::PixelSnapping snapping = bitmap.pixelSnapping();
    if (snapping == Bitmap::PixelSnapping::ALWAYS || (snapping == Bitmap::PixelSnapping::AUTO && unscaled)) {
        transform.setMatrix(transform.m11(), transform.m12(), 0, transform.m21(), transform.m22(), 0,
                            std::round(transform.dx()), std::round(transform.dy()), 1);
        painter.setTransform(transform);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, bitmap.smoothing() || smoothing);
    painter.drawImage(QPointF(0, 0), pixels);
}

}  // namespace qm
