#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class DisplayObjectContainer;
class Filter;
class RenderContext;
class Stage;

// A node of the display tree: transform, colour, filters, mask and clip, pointer flags, and the render-cache
// state. Nodes are shared: a parent holds its children, and anyone may keep a node to re-add it elsewhere.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    const std::string& name() const { return m_name; }
    void setX(double value);
    void setY(double value);
    void setScaleX(double value);
    void setScaleY(double value);
    // Degrees, clockwise; kept in -180..180 like the rest of the tree expects.
    void setRotation(double degrees);
    void setAlpha(double value);
    void setVisible(bool value);
    void setName(std::string value) { m_name = std::move(value); }
    void setPosition(double px, double py);
    void setScale(double value);

    DisplayObjectContainer* parent() const { return m_parent; }
    // The stage this node is on, or nullptr.
    Stage* stage() const;
    // The top of this node's tree (itself when it has no parent).
    DisplayObject* root();

    // The local transform: translate . rotate . scale.
    Matrix matrix() const;
    // From this node's space to the space of its top-most ancestor.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& local) const;
    // Falls back to the point itself when the transform cannot be inverted (a scale of 0).
    Point globalToLocal(const Point& global) const;

    // Bounds of this node's content and visible-or-not descendants, in the space of `targetSpace`
    // (this node's own space when it is this node; the top-most space when it is nullptr). Filters are not
    // included; children with a zero scale contribute nothing.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds in the parent's space.
    double width() const;
    double height() const;
    // Scales so that the bounds in the parent's space get this size (a text field sizes its box instead).
    virtual void setWidth(double value);
    virtual void setHeight(double value);

    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& value);
    const std::vector<std::shared_ptr<Filter>>& filters() const { return m_filters; }
    void setFilters(std::vector<std::shared_ptr<Filter>> value);

    // An alpha mask: this node is drawn only where the mask's rendered alpha is. The mask is never drawn itself,
    // works while hidden, and is forgotten when it goes away.
    DisplayObject* mask() const { return m_mask.lock().get(); }
    void setMask(const std::shared_ptr<DisplayObject>& value);
    bool isMaskOfAnother() const { return m_maskedCount > 0; }

    // A clip rectangle in own coordinates.
    const std::optional<Rectangle>& clipRect() const { return m_clipRect; }
    void setClipRect(std::optional<Rectangle> value);

    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool value)
    {
        m_mouseEnabled = value;
        noteChange();
    }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool value) { m_useHandCursor = value; }
    // Whether a point in own coordinates hits this node's own content (children are tested by the input layer).
    virtual bool hitTestContent(const Point& local) const;

    // Own content only (not children), in own coordinates.
    virtual Rectangle contentBounds() const { return {}; }
    // Paints own content (not children) in own coordinates.
    virtual void renderContent(RenderContext& context) const;

    // Whether the user can see some of it: on the stage, it and every ancestor visible and not fully
    // transparent, and its bounds reaching into the stage's rectangle.
    bool isSeen() const;

    // Marks this node and its ancestors as changed, so cached renderings are redrawn; the marks stop at the
    // first node that is hidden or fully transparent.
    void invalidate();
    bool isRenderDirty() const { return m_renderDirty; }
    // Dirty with more than a new placement (position, scale, rotation, alpha, visibility): this node's own
    // drawing or its subtree changed, so a rendering of it cannot be reused elsewhere.
    bool isContentDirty() const { return m_contentDirty; }
    void markRendered() { m_renderDirty = m_contentDirty = false; }
    // Opaque per-node data of the renderer's cache.
    std::shared_ptr<void>& renderCache() { return m_renderCache; }

    // Grows with every change to any display tree (placement, drawing, children, what takes the pointer), seen
    // or not: while it stands still, nothing under the pointer can have changed.
    static std::uint64_t changeCount() { return s_changeCount; }

protected:
    EventDispatcher* parentDispatcher() const override;
    static void noteChange() { ++s_changeCount; }

private:
    friend class DisplayObjectContainer;

    void setParent(DisplayObjectContainer* value) { m_parent = value; }
    // Marks this node as moved (render-dirty, content unchanged) and its ancestors as changed, unless it was
    // not drawn before the change and is not now.
    void invalidatePlacement();
    void invalidatePlacement(bool wasDrawn);
    // Visible and not fully transparent: the renderer draws it when its parent is drawn.
    bool isDrawn() const { return m_visible && m_alpha > 0; }

    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    std::string m_name;
    DisplayObjectContainer* m_parent = nullptr;
    ColorTransform m_colorTransform;
    std::vector<std::shared_ptr<Filter>> m_filters;
    std::weak_ptr<DisplayObject> m_mask;
    int m_maskedCount = 0;
    std::optional<Rectangle> m_clipRect;
    bool m_mouseEnabled = true;
    bool m_useHandCursor = false;
    bool m_renderDirty = true;
    bool m_contentDirty = true;
    std::shared_ptr<void> m_renderCache;
    static inline std::uint64_t s_changeCount = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace qm
