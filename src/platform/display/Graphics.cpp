/*
 * Turns drawing calls into a list of Qt painter paths, each stored with the fill and line style of
 * the moment, and paints, measures and hit-tests that list. The draw calls append a finished
 * figure at once, while moveTo, lineTo and curveTo build one open path that becomes a figure when
 * a fill or line call closes it. Until then the open path takes part in bounds, hitTest and render
 * under the current styles. It is painted after the stored figures, even those added after it was
 * begun.
 */
#include "platform/display/Graphics.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRadialGradient>

#include <optional>
#include <variant>

namespace qm {

namespace {

struct SolidFill {
    std::uint32_t rgb;
    double alpha;
};

using Fill = std::variant<std::monostate, SolidFill, GradientFill>;

struct LineStyle {
    double thickness;
    std::uint32_t rgb;
    double alpha;
};

QColor toColor(std::uint32_t rgb, double alpha, const ColorTransform& transform)
{
    // Adding 0.5 before the cast rounds to nearest: an alpha of 0.5 gives 127.5 + 0.5 = 128. The
    // clamp comes first, so the result fits the top byte.
    const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    const std::uint32_t argb = transform.apply((a << 24) | (rgb & 0xFFFFFF));
    return QColor::fromRgba(argb);
}

// With no fill set (monostate) this gives Qt::NoBrush, so the path is only outlined. Gradient
// points are in the same coordinates as the path, and the transform is applied to each stop's
// colour.
QBrush toBrush(const Fill& fill, const ColorTransform& transform)
{
    if (const auto* solid = std::get_if<SolidFill>(&fill)) return QBrush(toColor(solid->rgb, solid->alpha, transform));
    const auto* gradient = std::get_if<GradientFill>(&fill);
    if (!gradient) return Qt::NoBrush;
    QGradientStops stops;
    for (const GradientFill::Stop& stop : gradient->stops) {
        // Qt rejects stops outside 0..1, so ratios are clamped instead of losing the colour.
        stops.append({std::clamp(stop.ratio, 0.0, 1.0), toColor(stop.color, stop.alpha, transform)});
    }
    if (gradient->type == GradientFill::Type::RADIAL) {
        QRadialGradient radial(QPointF(gradient->start.x, gradient->start.y), gradient->radius);
        radial.setStops(stops);
        return QBrush(radial);
    }
    QLinearGradient linear(QPointF(gradient->start.x, gradient->start.y), QPointF(gradient->end.x, gradient->end.y));
    linear.setStops(stops);
    return QBrush(linear);
}

QPen toPen(const std::optional<LineStyle>& line, const ColorTransform& transform)
{
    if (!line) return Qt::NoPen;
    QPen pen(toColor(line->rgb, line->alpha, transform), line->thickness <= 0 ? 1.0 : line->thickness);
    // A cosmetic pen keeps its width of one device pixel whatever the painter's scale; any
    // positive thickness scales with the node.
    pen.setCosmetic(line->thickness <= 0);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// One figure with the styles that were current when it was drawn.
struct Figure {
    QPainterPath path;
    Fill fill;
    std::optional<LineStyle> line;
    QBrush brush;
    QPen pen;

    bool filled() const { return !std::holds_alternative<std::monostate>(fill); }
};

}  // namespace

struct Graphics::Impl {
    std::vector<Figure> figures;
    Fill fill;
    std::optional<LineStyle> line;
    // The free path of moveTo/lineTo/curveTo, still open.
    QPainterPath openPath;

    // Freezes the current styles into a figure. The brush and pen are built here with the default
    // colour transform, so that render() can reuse them each frame instead of converting again.
    void add(QPainterPath path)
    {
        path.setFillRule(Qt::OddEvenFill);
        Figure figure{std::move(path), fill, line, toBrush(fill, {}), toPen(line, {})};
        figures.push_back(std::move(figure));
    }

    void closeOpenPath()
    {
        // One element is a lone moveTo, which draws nothing, so it is dropped rather than stored.
        // Either way the next path starts afresh, and a lineTo without a moveTo then begins at (0,
        // 0).
        if (openPath.elementCount() <= 1) {
            openPath = QPainterPath();
            return;
        }
        add(openPath);
        openPath = QPainterPath();
    }
};

Graphics::Graphics(DisplayObject& owner) : m_owner(owner), m_impl(std::make_unique<Impl>()) {}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
Graphics::~Graphics() = default;

void Graphics::changed()
{
    m_owner.invalidate();
}

// The open path is discarded as well, without becoming a figure.
void Graphics::clear()
{
    *m_impl = Impl();
    changed();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha)
{
    // The path must be closed before the fill changes, or lines already drawn would take the new
    // fill. No redraw is asked for: the stored figure looks just as the open path did.
    m_impl->closeOpenPath();
    m_impl->fill = SolidFill{rgb, alpha};
}

void Graphics::beginGradientFill(const GradientFill& gradient)
{
    m_impl->closeOpenPath();
    m_impl->fill = gradient;
}

void Graphics::endFill()
{
    m_impl->closeOpenPath();
    m_impl->fill = std::monostate{};
    changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha)
{
    // Closing first keeps the old outline on the lines drawn so far; one path cannot carry two
    // line styles.
    m_impl->closeOpenPath();
    m_impl->line = LineStyle{thickness, rgb, alpha};
}

void Graphics::clearLineStyle()
{
    m_impl->closeOpenPath();
    m_impl->line.reset();
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    QPainterPath path;
    path.addRect(x, y, width, height);
    m_impl->add(std::move(path));
    changed();
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight)
{
    QPainterPath path;
    // Qt takes corner radii while the parameters are diameters, hence the halving: an ellipseWidth
    // of 20 gives a radius of 10.
    path.addRoundedRect(x, y, width, height, ellipseWidth / 2, ellipseHeight / 2);
    m_impl->add(std::move(path));
    changed();
}

void Graphics::drawCircle(double centreX, double centreY, double radius)
{
    // Centre (50, 50) with radius 10 becomes the rectangle at (40, 40) of size 20 x 20.
    drawEllipse(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height)
{
    QPainterPath path;
    path.addEllipse(x, y, width, height);
    m_impl->add(std::move(path));
    changed();
}

void Graphics::drawPolygon(const std::vector<Point>& points)
{
    // Fewer than two points make no line, so nothing is stored and the owner is not redrawn. Two
    // points are kept and show only through the outline.
    if (points.size() < 2) return;
    QPainterPath path(QPointF(points.front().x, points.front().y));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    m_impl->add(std::move(path));
    changed();
}

void Graphics::moveTo(double x, double y)
{
    // Moving the pen shows nothing by itself, so no redraw is needed. Within a path that already
    // has lines it starts a new subpath, filled together with the others.
    m_impl->openPath.moveTo(x, y);
}

void Graphics::lineTo(double x, double y)
{
    m_impl->openPath.lineTo(x, y);
    changed();
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY)
{
    m_impl->openPath.quadTo(controlX, controlY, anchorX, anchorY);
    changed();
}

bool Graphics::isEmpty() const
{
    return m_impl->figures.empty() && m_impl->openPath.elementCount() <= 1;
}

Rectangle Graphics::bounds() const
{
    Rectangle result;
    const auto addPath = [&result](const QPainterPath& path, const std::optional<LineStyle>& line) {
        // The control point box is cheaper than the exact one and always encloses the curve, but
        // may be larger than it.
        QRectF r = path.controlPointRect();
        if (line) {
            // An outline straddles its path, so half of it lies outside: a 10 x 10 rectangle at
            // (0, 0) with thickness 4 gives (-2, -2) and 14 x 14. A hairline counts as one unit
            // wide here.
            const double half = std::max(line->thickness, 1.0) / 2;
            r.adjust(-half, -half, half, half);
        }
        result = result.united({r.x(), r.y(), r.width(), r.height()});
    };
    for (const Figure& figure : m_impl->figures) addPath(figure.path, figure.line);
    if (m_impl->openPath.elementCount() > 1) addPath(m_impl->openPath, m_impl->line);
    return result;
}

bool Graphics::hitTest(const Point& local) const
{
    const QPointF p(local.x, local.y);
    const auto hits = [&p](const QPainterPath& path, bool filled, const std::optional<LineStyle>& line) {
        if (filled && path.contains(p)) return true;
        if (!line) return false;
        // The outline is turned into an area of its own, at least one unit wide, so that a point
        // on a thin line can be hit.
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(line->thickness, 1.0));
        return stroker.createStroke(path).contains(p);
    };
    for (const Figure& figure : m_impl->figures) {
        if (hits(figure.path, figure.filled(), figure.line)) return true;
    }
    // The open path is tested with the styles current now, as render() paints it; an empty path
    // contains no point.
    return hits(m_impl->openPath, !std::holds_alternative<std::monostate>(m_impl->fill), m_impl->line);
}

void Graphics::render(RenderContext& context, const ColorTransform& colorTransform) const
{
    QPainter& painter = context.painter();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The stored brushes and pens hold untransformed colours, so they serve only an identity
    // transform; otherwise both are rebuilt from the fill and line style.
    const bool plain = colorTransform.isIdentity();
    const auto paint = [&](const QPainterPath& path, const Fill& fill, const std::optional<LineStyle>& line,
                           const QBrush* brush, const QPen* pen) {
        painter.setBrush(plain && brush ? *brush : toBrush(fill, colorTransform));
        painter.setPen(plain && pen ? *pen : toPen(line, colorTransform));
        painter.drawPath(path);
    };
    for (const Figure& figure : m_impl->figures) paint(figure.path, figure.fill, figure.line, &figure.brush, &figure.pen);
    // The open path has no stored brush or pen, as its styles are settled only when it is closed;
    // the null pointers make paint() build them.
    if (m_impl->openPath.elementCount() > 1) paint(m_impl->openPath, m_impl->fill, m_impl->line, nullptr, nullptr);
}

}  // namespace qm
