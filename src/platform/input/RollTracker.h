#pragma once

#include "platform/input/NodeRef.h"

#include <string>
#include <vector>

namespace qm {

class Stage;

// Which nodes the pointer is over: the target and its ancestors below the stage. Moving to a new target sends
// ROLL_OUT to each node left (innermost first) and then ROLL_OVER to each node entered (outermost first);
// neither bubbles, and moving between children of one node sends that node nothing.
class RollTracker {
public:
    // `target` nullptr means the pointer is over nothing (it left the window).
    void moveTo(DisplayObject* target, const Stage& stage, const Point& pointer, bool buttonDown);
    // The innermost node the pointer is over, nullptr when none.
    DisplayObject* innermost() const;

private:
    static std::vector<NodeRef> chainOf(DisplayObject* target, const Stage& stage);
    static bool holds(const std::vector<NodeRef>& chain, const DisplayObject* node);
    static void send(DisplayObject& node, const std::string& type, const Point& pointer, bool buttonDown);

    // Outermost first.
    std::vector<NodeRef> m_chain;
};

}  // namespace qm
