/*
 * Hands a shape's bounds, hit tests and drawing to the Graphics it holds by value, constructed
 * with the shape itself.
 */
#include "platform/display/Shape.h"

namespace qm {

Shape::Shape() : m_graphics(*this) {}

Shape::~Shape() = default;

Rectangle Shape::contentBounds() const
{
    return m_graphics.bounds();
}

bool Shape::hitTestContent(const Point& local) const
{
    return m_graphics.hitTest(local);
}

void Shape::renderContent(RenderContext& context) const
{
    m_graphics.render(context);
}

}  // namespace qm
