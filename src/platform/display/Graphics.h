#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/GradientFill.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

class DisplayObject;
class RenderContext;

// Vector drawing of a Shape or Sprite: filled and outlined rectangles, rounded rectangles, ellipses, polygons
// and paths, anti-aliased. Each figure takes the fill and line style current when it is drawn; fills use the
// even-odd rule. Every change redraws the owner.
class Graphics {
public:
    explicit Graphics(DisplayObject& owner);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    // Removes every figure and resets the fill and line style.
    void clear();

    void beginFill(std::uint32_t rgb, double alpha = 1);
    void beginGradientFill(const GradientFill& gradient);
    // Closes the open path and stops filling the figures that follow.
    void endFill();
    // Outlines the figures that follow; a thickness of 0 is a hairline of one pixel.
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);
    void clearLineStyle();

    void drawRect(double x, double y, double width, double height);
    // ellipseWidth/ellipseHeight are the diameters of the corner ellipses.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    void drawRoundRect(double x, double y, double width, double height, double ellipseSize)
    {
        drawRoundRect(x, y, width, height, ellipseSize, ellipseSize);
    }
    void drawCircle(double centreX, double centreY, double radius);
    // The ellipse inside the rectangle.
    void drawEllipse(double x, double y, double width, double height);
    void drawPolygon(const std::vector<Point>& points);

    // A free path: lines and quadratic curves from the pen position; filled when a fill is on.
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    bool isEmpty() const;
    // Bounds of all figures, outlines included, in the owner's coordinates.
    Rectangle bounds() const;
    // Whether the point is inside a fill or on an outline.
    bool hitTest(const Point& local) const;
    // Paints with every colour passed through `colorTransform`.
    void render(RenderContext& context, const ColorTransform& colorTransform = {}) const;

private:
    struct Impl;
    void changed();

    DisplayObject& m_owner;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace qm
