#pragma once

#include "platform/display/Rectangle.h"
#include "platform/input/NodeRef.h"

#include <optional>

namespace qm {

// One node following the pointer: either by its origin (lockCenter) or keeping the offset it had when the drag
// began, its position held within bounds given in its parent's space.
class DragSession {
public:
    DragSession(DisplayObject& node, bool lockCenter, std::optional<Rectangle> bounds, const Point& stagePointer);

    DisplayObject* node() const { return m_node.get(); }
    // Moves the node for the pointer at `stagePointer`; false once the node has died.
    bool follow(const Point& stagePointer);

private:
    Point pointerInParent(const Point& stagePointer) const;
    Point clamped(Point position) const;

    NodeRef m_node;
    Point m_offset;
    std::optional<Rectangle> m_bounds;
};

}  // namespace qm
