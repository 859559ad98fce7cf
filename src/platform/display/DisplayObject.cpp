/*
 * Keeps a display node's placement, bounds and mask link, and passes changes up the tree so cached
 * renderings get redrawn. Setters store the value and then report it: placement goes through
 * invalidatePlacement, which leaves this node's content mark alone but sets the parent's, while
 * colour, filters, mask and clip call invalidate. Matrices are rebuilt from the stored fields on
 * demand by walking the parent links.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>

namespace qm {

namespace {

// The result lies above -180 and goes up to 180. fmod keeps the sign of its input, so both ends
// need folding: 270 becomes -90, -270 becomes 90 and -180 becomes 180.
double normalisedDegrees(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

// Unites a child's whole subtree before mapping it through the child's matrix. A child serving as
// a mask is left out, but a mask asked about directly still gets its own bounds.
Rectangle boundsInOwnSpace(const DisplayObject& node)
{
    Rectangle bounds = node.contentBounds();
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (child->isMaskOfAnother()) continue;
            bounds = bounds.united(child->matrix().mapRect(boundsInOwnSpace(*child)));
        }
    }
    return bounds;
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // The mask may outlive this node; without the decrement it would go on counting as a mask and
    // stay out of its parent's bounds.
    if (auto mask = m_mask.lock()) --mask->m_maskedCount;
}

void DisplayObject::setX(double value)
{
    if (value == m_x) return;
    m_x = value;
    invalidatePlacement();
}

void DisplayObject::setY(double value)
{
    if (value == m_y) return;
    m_y = value;
    invalidatePlacement();
}

void DisplayObject::setScaleX(double value)
{
    if (value == m_scaleX) return;
    m_scaleX = value;
    invalidatePlacement();
}

void DisplayObject::setScaleY(double value)
{
    if (value == m_scaleY) return;
    m_scaleY = value;
    invalidatePlacement();
}

void DisplayObject::setRotation(double degrees)
{
    // Compared after folding, so setting 360 on an unrotated node changes nothing.
    const double value = normalisedDegrees(degrees);
    if (value == m_rotation) return;
    m_rotation = value;
    invalidatePlacement();
}

void DisplayObject::setAlpha(double value)
{
    if (value == m_alpha) return;
    // Read before the change: a fade from 1 to 0 leaves the node undrawn, yet the parent still has
    // to be repainted without it.
    const bool wasDrawn = isDrawn();
    m_alpha = value;
    invalidatePlacement(wasDrawn);
}

void DisplayObject::setVisible(bool value)
{
    if (value == m_visible) return;
    const bool wasDrawn = isDrawn();
    m_visible = value;
    invalidatePlacement(wasDrawn);
}

void DisplayObject::setPosition(double px, double py)
{
    setX(px);
    setY(py);
}

void DisplayObject::setScale(double value)
{
    setScaleX(value);
    setScaleY(value);
}

Stage* DisplayObject::stage() const
{
    const DisplayObject* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(node));
}

DisplayObject* DisplayObject::root()
{
    DisplayObject* node = this;
    while (node->m_parent) node = node->m_parent;
    return node;
}

Matrix DisplayObject::matrix() const
{
    return Matrix::fromTransform(m_x, m_y, m_rotation, m_scaleX, m_scaleY);
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix world = matrix();
    // Each ancestor multiplies from the left, so a point passes through this node's matrix first
    // and the topmost one last.
    for (const DisplayObject* node = m_parent; node; node = node->m_parent) world = node->matrix() * world;
    return world;
}

Point DisplayObject::localToGlobal(const Point& local) const
{
    return concatenatedMatrix().map(local);
}

Point DisplayObject::globalToLocal(const Point& global) const
{
    const auto inverse = concatenatedMatrix().inverted();
    return inverse ? inverse->map(global) : global;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    const Rectangle own = boundsInOwnSpace(*this);
    if (targetSpace == this) return own;
    // Both spaces are reached through the topmost ancestor: out by this node's chain, back by the
    // inverse of the target's. A target flattened by a zero scale has no inverse and gives empty
    // bounds.
    Matrix toTarget = concatenatedMatrix();
    if (targetSpace) {
        const auto targetInverse = targetSpace->concatenatedMatrix().inverted();
        if (!targetInverse) return {};
        toTarget = *targetInverse * toTarget;
    }
    return toTarget.mapRect(own);
}

double DisplayObject::width() const
{
    return matrix().mapRect(boundsInOwnSpace(*this)).width;
}

double DisplayObject::height() const
{
    return matrix().mapRect(boundsInOwnSpace(*this)).height;
}

void DisplayObject::setWidth(double value)
{
    // Worked out from the unscaled bounds, so the present scale matters just for its sign: own
    // width 50 with scaleX -1, set to 100, gives -2. Empty content offers nothing to divide by and
    // keeps its scale.
    const double own = boundsInOwnSpace(*this).width;
    if (own <= 0) return;
    setScaleX(std::copysign(value / own, m_scaleX));
}

void DisplayObject::setHeight(double value)
{
    const double own = boundsInOwnSpace(*this).height;
    if (own <= 0) return;
    setScaleY(std::copysign(value / own, m_scaleY));
}

void DisplayObject::setColorTransform(const ColorTransform& value)
{
    if (value == m_colorTransform) return;
    m_colorTransform = value;
    invalidate();
}

void DisplayObject::setFilters(std::vector<std::shared_ptr<Filter>> value)
{
    m_filters = std::move(value);
    invalidate();
}

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& value)
{
    auto old = m_mask.lock();
    if (old == value) return;
    // The count lives on the mask, since one mask may serve several nodes and must stay a mask
    // until the last of them lets go.
    if (old) --old->m_maskedCount;
    m_mask = value;
    if (value) ++value->m_maskedCount;
    invalidate();
}

void DisplayObject::setClipRect(std::optional<Rectangle> value)
{
    if (value == m_clipRect) return;
    m_clipRect = value;
    invalidate();
}

bool DisplayObject::hitTestContent(const Point& local) const
{
    return contentBounds().contains(local.x, local.y);
}

void DisplayObject::renderContent(RenderContext&) const {}

bool DisplayObject::isSeen() const
{
    const Stage* onStage = stage();
    if (!onStage) return false;
    for (const DisplayObject* node = this; node; node = node->m_parent)
        if (!node->isDrawn()) return false;
    const Rectangle screen{0, 0, static_cast<double>(onStage->stageWidth()), static_cast<double>(onStage->stageHeight())};
    return !getBounds(nullptr).intersected(screen).isEmpty();
}

// A branch that is not drawn keeps its changes to itself: the node that hides it takes the mark, and showing it
// again marks its ancestors (invalidatePlacement), so nothing that cannot be seen makes a frame.
void DisplayObject::invalidate()
{
    noteChange();
    for (DisplayObject* node = this; node; node = node->m_parent) {
        node->m_renderDirty = node->m_contentDirty = true;
        if (!node->isDrawn()) return;
    }
}

void DisplayObject::invalidatePlacement()
{
    invalidatePlacement(isDrawn());
}

void DisplayObject::invalidatePlacement(bool wasDrawn)
{
    noteChange();
    m_renderDirty = true;
    if (m_parent && (wasDrawn || isDrawn())) m_parent->invalidate();
}

EventDispatcher* DisplayObject::parentDispatcher() const
{
    return m_parent;
}

}  // namespace qm
