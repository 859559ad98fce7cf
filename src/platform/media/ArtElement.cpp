#include "platform/media/ArtElement.h"

#include "platform/display/RenderContext.h"
#include "platform/media/ArtDocument.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// How many device pixels one unit of the node's space covers under the painter's transform.
double deviceScale(const QTransform& transform)
{
    return std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
}

}  // namespace

ArtElement::ArtElement(std::shared_ptr<ArtDocument> document, std::size_t element)
    : m_document(std::move(document)), m_element(element)
{
    const Rectangle& bounds = m_document->elements().at(m_element).bounds;
    setName(m_document->elements().at(m_element).name);
    setPosition(bounds.x, bounds.y);
}

ArtElement::~ArtElement() = default;

Rectangle ArtElement::contentBounds() const
{
    const Rectangle& bounds = m_document->elements().at(m_element).bounds;
    return {0, 0, bounds.width, bounds.height};
}

bool ArtElement::hitTestContent(const Point& local) const
{
    return m_document->alphaAt(m_element, local.x, local.y) > 0;
}

void ArtElement::renderContent(RenderContext& context) const
{
    QPainter& painter = context.painter();
    const double scale = deviceScale(painter.transform());
    if (scale <= 0 || !std::isfinite(scale)) return;
    const auto [picture, madeAt] = m_document->picture(m_element, scale);
    if (picture->isNull()) return;
    painter.save();
    painter.scale(1 / madeAt, 1 / madeAt);
    // Vector art is resampled whenever the picture's scale is not the device's, so always filter it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QPointF(0, 0), *picture);
    painter.restore();
}

}  // namespace qm
