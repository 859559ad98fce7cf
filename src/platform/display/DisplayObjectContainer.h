#pragma once

#include "platform/display/DisplayObject.h"

namespace qm {

// A node with ordered children; child order is drawing order (the last child is on top).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Adding a child takes it from its previous parent first. Returns the child.
    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // Removing a child that is not ours changes nothing and returns nullptr.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    void setChildIndex(DisplayObject* child, int index);
    // -1 when `child` is not a child of this node.
    int getChildIndex(const DisplayObject* child) const;
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& childName) const;
    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }
    // True for this node itself and any descendant.
    bool contains(const DisplayObject* node) const;

    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool value)
    {
        m_mouseChildren = value;
        noteChange();
    }

private:
    void announceAdded(DisplayObject& child);
    void announceRemoved(DisplayObject& child);

    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace qm
