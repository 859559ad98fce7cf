/*
 * Keeps, by node address, the look a tween gave each node and the single filter built from that
 * look. Reads first check that the node still holds that filter, and a write swaps the filter in
 * the node's list and updates the entry with it.
 */
#include "platform/tween/ColorAdjustments.h"

#include "platform/display/DisplayObject.h"
#include "platform/tween/NodeFilters.h"

namespace qm {

std::shared_ptr<Filter> ColorAdjustments::ownFilter(const DisplayObject& node) const
{
    const auto found = m_entries.find(&node);
    if (found == m_entries.end() || !NodeFilters::holds(node, found->second.filter)) return nullptr;
    return found->second.filter;
}

ColorAdjustment ColorAdjustments::current(const DisplayObject& node) const
{
    return ownFilter(node) ? m_entries.at(&node).value : ColorAdjustment{};
}

void ColorAdjustments::set(DisplayObject& node, const ColorAdjustment& value)
{
    // Fetched before the sweep: a node that no shared_ptr owns counts as expired, so its entry,
    // and with it the filter to replace, would be lost.
    const std::shared_ptr<Filter> previous = ownFilter(node);
    forgetDeadNodes();
    if (value.isNeutral()) {
        NodeFilters::replaceColorMatrix(node, previous, nullptr);
        m_entries.erase(&node);
        return;
    }
    auto filter = std::make_shared<ColorMatrixFilter>(value.matrix());
    NodeFilters::replaceColorMatrix(node, previous, filter);
    m_entries[&node] = Entry{node.weak_from_this(), value, std::move(filter)};
}

void ColorAdjustments::forgetDeadNodes()
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.node.expired(); });
}

}  // namespace qm
