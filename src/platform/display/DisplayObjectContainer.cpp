/*
 * Keeps an ordered list of shared children in step with their raw parent pointers, and tells
 * listeners when a child comes or goes. Adding detaches the child from its old parent, inserts it,
 * sets the new parent and then announces; removal announces first and detaches afterwards.
 * Listeners run in the middle of these steps and may change the tree, so the child's place is
 * looked up again after them.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

namespace qm {

namespace {

void sendToSubtree(DisplayObject& node, const std::string& type)
{
    Event event(type);
    node.dispatchEvent(event);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
        // A copy, because listeners may add or remove children while the walk goes on.
        const std::vector<DisplayObjectPtr> children = container->children();
        for (const DisplayObjectPtr& child : children) sendToSubtree(*child, type);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children are shared and may outlive this node, so their raw parent pointer must not be left
    // dangling.
    for (const DisplayObjectPtr& child : m_children) child->setParent(nullptr);
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child)
{
    // The index counts places after the child has been taken out: re-adding one of three own
    // children asks for 2, the end of the two that remain.
    return addChildAt(child, numChildren() - (child && child->parent() == this ? 1 : 0));
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index)
{
    if (!child || child.get() == this) return nullptr;
    // Putting a node inside its own descendant would close a loop, and walks up the parent links
    // would not end.
    if (const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        return nullptr;
    }
    // `child` may refer into the previous parent's list, which the removal below changes.
    DisplayObjectPtr keep = child;
    if (keep->parent()) keep->parent()->removeChild(keep.get());
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, keep);
    keep->setParent(this);
    invalidate();
    announceAdded(*keep);
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child)
{
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = m_children[index];
    // Announced while still attached, so the notice can bubble through this node and listeners can
    // still find the stage.
    announceRemoved(*child);
    // A listener of the removal notices may already have moved the child.
    const int now = getChildIndex(child.get());
    if (now >= 0) {
        m_children.erase(m_children.begin() + now);
        child->setParent(nullptr);
        invalidate();
    }
    return child;
}

void DisplayObjectContainer::removeChildren()
{
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index)
{
    const int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the final place: moving A to 2 in A, B, C gives B, C, A. No added or removed
    // notices go out.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayObjectPtr keep = m_children[from];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, keep);
    invalidate();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const DisplayObjectPtr& c) { return c.get() == child; });
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const
{
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& childName) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [&](const DisplayObjectPtr& c) { return c->name() == childName; });
    return found == m_children.end() ? nullptr : *found;
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const
{
    for (; node; node = node->parent()) {
        if (node == this) return true;
    }
    return false;
}

void DisplayObjectContainer::announceAdded(DisplayObject& child)
{
    Event added(Event::ADDED, true);
    child.dispatchEvent(added);
    // A listener of the first notice may have moved the child; the container that took it then
    // sends the stage notices.
    if (child.stage() && child.parent() == this) sendToSubtree(child, Event::ADDED_TO_STAGE);
}

void DisplayObjectContainer::announceRemoved(DisplayObject& child)
{
    Event removed(Event::REMOVED, true);
    child.dispatchEvent(removed);
    if (child.stage() && child.parent() == this) sendToSubtree(child, Event::REMOVED_FROM_STAGE);
}

}  // namespace qm
