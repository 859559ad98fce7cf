#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace qm {

// A non-owning reference to a display node that knows when the node has died. The input layer remembers
// the pressed node, the rolled-over chain and the dragged node this way: none of them may keep a node alive,
// and the stage itself (which need not be shared-owned) must be referable too.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(DisplayObject* node)
        : m_node(node), m_life(node ? node->lifeToken() : std::weak_ptr<const void>{})
    {
    }

    // The node while it lives, else nullptr.
    DisplayObject* get() const { return m_life.expired() ? nullptr : m_node; }
    bool is(const DisplayObject* node) const { return node && get() == node; }

private:
    DisplayObject* m_node = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace qm
