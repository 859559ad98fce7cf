#pragma once

#include "platform/tween/TweenProperties.h"

#include <memory>
#include <optional>

namespace qm {

class DisplayObject;
class Filter;

// Puts the tween engine's filters into a node's filter list without disturbing the others: one glow, and
// colour matrices ahead of the glow so that the glow keeps its own colour.
class NodeFilters {
public:
    static std::optional<TweenProperties::Glow> glow(const DisplayObject& node);
    // Replaces the node's first glow filter, or adds one at the end.
    static void setGlow(DisplayObject& node, const TweenProperties::Glow& value);
    // Swaps `previous` for `replacement` where it stands, or puts `replacement` before the first glow;
    // a null replacement only removes.
    static void replaceColorMatrix(DisplayObject& node, const std::shared_ptr<Filter>& previous,
                                   const std::shared_ptr<Filter>& replacement);
    static bool holds(const DisplayObject& node, const std::shared_ptr<Filter>& filter);
};

}  // namespace qm
