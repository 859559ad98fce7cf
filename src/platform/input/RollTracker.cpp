/*
 * Compares the chain of nodes under the pointer before and after a move, and sends roll events
 * only for the difference.
 */
#include "platform/input/RollTracker.h"

#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"

#include <algorithm>

namespace qm {

// Going from the chain A, B, C to A, D sends ROLL_OUT to C, then B, and ROLL_OVER to D; A hears
// nothing.
void RollTracker::moveTo(DisplayObject* target, const Stage& stage, const Point& pointer, bool buttonDown)
{
    std::vector<NodeRef> left;
    std::vector<NodeRef> entered;
    std::vector<NodeRef> chain = chainOf(target, stage);
    for (const NodeRef& ref : m_chain) {
        if (ref.get() && !holds(chain, ref.get())) left.push_back(ref);
    }
    for (const NodeRef& ref : chain) {
        if (!holds(m_chain, ref.get())) entered.push_back(ref);
    }
    // The new chain is in place before any listener runs, so input sent from a listener sees it.
    m_chain = std::move(chain);
    for (auto ref = left.rbegin(); ref != left.rend(); ++ref) {
        // Looked up again at its turn, as an earlier listener may have destroyed the node.
        if (DisplayObject* node = ref->get()) send(*node, MouseEvent::ROLL_OUT, pointer, buttonDown);
    }
    for (const NodeRef& ref : entered) {
        if (DisplayObject* node = ref.get()) send(*node, MouseEvent::ROLL_OVER, pointer, buttonDown);
    }
}

DisplayObject* RollTracker::innermost() const
{
    // Also nullptr when the innermost node has died, even if its ancestors still live.
    return m_chain.empty() ? nullptr : m_chain.back().get();
}

std::vector<NodeRef> RollTracker::chainOf(DisplayObject* target, const Stage& stage)
{
    std::vector<NodeRef> chain;
    // Stops below the stage, so a target that is the stage itself gives an empty chain.
    for (DisplayObject* node = target; node && node != &stage; node = node->parent()) chain.emplace_back(node);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool RollTracker::holds(const std::vector<NodeRef>& chain, const DisplayObject* node)
{
    // Entries whose node has died match nothing.
    return std::any_of(chain.begin(), chain.end(), [node](const NodeRef& ref) { return ref.is(node); });
}

void RollTracker::send(DisplayObject& node, const std::string& type, const Point& pointer, bool buttonDown)
{
    MouseEvent event(type, false, pointer.x, pointer.y);
    event.setButtonDown(buttonDown);
    node.dispatchEvent(event);
}

}  // namespace qm
