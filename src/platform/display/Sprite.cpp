/*
 * Passes bounds, hit tests and drawing on to a Graphics that exists only once graphics() has been
 * called.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Graphics.h"

namespace qm {

Sprite::Sprite() = default;

// Defined here because unique_ptr needs the complete Graphics type to delete it.
Sprite::~Sprite() = default;

Graphics& Sprite::graphics()
{
    if (!m_graphics) m_graphics = std::make_unique<Graphics>(*this);
    return *m_graphics;
}

Rectangle Sprite::contentBounds() const
{
    return m_graphics ? m_graphics->bounds() : Rectangle{};
}

bool Sprite::hitTestContent(const Point& local) const
{
    return m_graphics && m_graphics->hitTest(local);
}

void Sprite::renderContent(RenderContext& context) const
{
    if (m_graphics) m_graphics->render(context);
}

}  // namespace qm
