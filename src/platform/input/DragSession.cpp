/*
 * Drags a node by turning each stage pointer position into the node's parent's space, taking off
 * the offset stored at the start and clamping the result to the bounds. The constructor either
 * moves the node at once (lockCenter) or only records the offset, so that the node first moves at
 * the next follow.
 */
#include "platform/input/DragSession.h"

#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// A rectangle with a negative width or height spans leftwards or upwards from its corner.
Rectangle normalised(const Rectangle& r)
{
    // std::clamp needs its low end not above its high end: a corner at 50 with width -20 becomes
    // 30 with width 20.
    return {std::min(r.x, r.right()), std::min(r.y, r.bottom()), std::abs(r.width), std::abs(r.height)};
}

}  // namespace

DragSession::DragSession(DisplayObject& node, bool lockCenter, std::optional<Rectangle> bounds,
                         const Point& stagePointer)
    : m_node(&node), m_bounds(bounds ? std::optional<Rectangle>(normalised(*bounds)) : std::nullopt)
{
    if (lockCenter) {
        follow(stagePointer);
        return;
    }
    const Point pointer = pointerInParent(stagePointer);
    m_offset = {pointer.x - node.x(), pointer.y - node.y()};
}

bool DragSession::follow(const Point& stagePointer)
{
    DisplayObject* node = m_node.get();
    if (!node) return false;
    const Point pointer = pointerInParent(stagePointer);
    // Clamping leaves the offset alone, so the grip survives a pointer that strays: with offset 10
    // and a right bound of 130, pointer 150 gives 130, and back at 120 it gives 110.
    const Point position = clamped({pointer.x - m_offset.x, pointer.y - m_offset.y});
    node->setPosition(position.x, position.y);
    return true;
}

Point DragSession::pointerInParent(const Point& stagePointer) const
{
    // The parent is looked up on each call, so a change of parent during the drag is followed;
    // without one, stage coordinates serve as they are.
    const DisplayObject* node = m_node.get();
    const DisplayObjectContainer* parent = node ? node->parent() : nullptr;
    return parent ? parent->globalToLocal(stagePointer) : stagePointer;
}

Point DragSession::clamped(Point position) const
{
    if (!m_bounds) return position;
    return {std::clamp(position.x, m_bounds->left(), m_bounds->right()),
            std::clamp(position.y, m_bounds->top(), m_bounds->bottom())};
}

}  // namespace qm
