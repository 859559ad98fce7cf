/*
 * Registers a display object as a viewer of the pixels it shows, so that a change to them
 * invalidates it, and passes them to the painter when rendered.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BitmapDataImage.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/RenderContext.h"

namespace qm {

Bitmap::Bitmap(BitmapDataPtr data, PixelSnapping snapping, bool smoothing)
    : m_data(std::move(data)), m_pixelSnapping(snapping), m_smoothing(smoothing)
{
    if (m_data) m_data->addViewer(this);
}

Bitmap::~Bitmap()
{
    // The data may be shared and outlive this bitmap, and its viewer list holds plain pointers.
    if (m_data) m_data->removeViewer(this);
}

void Bitmap::setBitmapData(BitmapDataPtr data)
{
    if (data == m_data) return;
    if (m_data) m_data->removeViewer(this);
    m_data = std::move(data);
    if (m_data) m_data->addViewer(this);
    invalidate();
}

void Bitmap::setSmoothing(bool value)
{
    if (value == m_smoothing) return;
    m_smoothing = value;
    invalidate();
}

void Bitmap::setPixelSnapping(PixelSnapping value)
{
    if (value == m_pixelSnapping) return;
    m_pixelSnapping = value;
    invalidate();
}

Rectangle Bitmap::contentBounds() const
{
    return m_data ? m_data->rect() : Rectangle{};
}

void Bitmap::renderContent(RenderContext& context) const
{
    if (!m_data) return;
    // Either this bitmap's smoothing or the context's turns filtering on; `true` lets clear
    // margins be skipped.
    BitmapPainter::paint(*this, context.painter(), BitmapDataImage::image(*m_data), context.smoothing(), true);
}

}  // namespace qm
