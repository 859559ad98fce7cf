#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace qm {

// A leaf display object that shows vector drawing; it is hit where its drawing covers.
class Shape : public DisplayObject {
public:
    Shape();
    ~Shape() override;

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rectangle contentBounds() const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& context) const final;

private:
    Graphics m_graphics;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace qm
