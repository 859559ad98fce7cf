/*
 * Edits a node's filter list by copying it, changing the copy and handing it back through
 * setFilters. A glow is found by its type, whoever added it, whereas a colour matrix is found by
 * pointer identity, so only the very filter passed in is replaced or removed.
 */
#include "platform/tween/NodeFilters.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/GlowFilter.h"

#include <algorithm>

namespace qm {

namespace {

using FilterList = std::vector<std::shared_ptr<Filter>>;

// Gives end() when there is no glow, so an insert at the result then appends.
FilterList::iterator firstGlow(FilterList& filters)
{
    return std::find_if(filters.begin(), filters.end(),
                        [](const std::shared_ptr<Filter>& f) { return dynamic_cast<const GlowFilter*>(f.get()); });
}

}  // namespace

std::optional<TweenProperties::Glow> NodeFilters::glow(const DisplayObject& node)
{
    for (const auto& filter : node.filters()) {
        if (const auto* g = dynamic_cast<const GlowFilter*>(filter.get()))
            return TweenProperties::Glow{g->color(), g->alpha(), g->blurX(), g->blurY(), g->strength(), g->quality()};
    }
    return std::nullopt;
}

void NodeFilters::setGlow(DisplayObject& node, const TweenProperties::Glow& value)
{
    FilterList filters = node.filters();
    // A new filter object each time: the one it replaces is not altered for others that share it.
    auto glowFilter = std::make_shared<GlowFilter>(value.color, value.alpha, value.blurX, value.blurY, value.strength,
                                                   value.quality);
    const auto existing = firstGlow(filters);
    if (existing != filters.end())
        *existing = std::move(glowFilter);
    else
        filters.push_back(std::move(glowFilter));
    node.setFilters(std::move(filters));
}

void NodeFilters::replaceColorMatrix(DisplayObject& node, const std::shared_ptr<Filter>& previous,
                                     const std::shared_ptr<Filter>& replacement)
{
    FilterList filters = node.filters();
    // A null previous counts as not found, as does a filter that has since left the list.
    const auto existing = previous ? std::find(filters.begin(), filters.end(), previous) : filters.end();
    if (existing != filters.end()) {
        if (replacement)
            *existing = replacement;
        else
            filters.erase(existing);
    } else if (replacement) {
        filters.insert(firstGlow(filters), replacement);
    } else {
        // Nothing to remove and nothing to add, so setFilters is not called.
        return;
    }
    node.setFilters(std::move(filters));
}

bool NodeFilters::holds(const DisplayObject& node, const std::shared_ptr<Filter>& filter)
{
    const auto& filters = node.filters();
    return filter && std::find(filters.begin(), filters.end(), filter) != filters.end();
}

}  // namespace qm
