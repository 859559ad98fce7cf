#pragma once

#include "character/CharacterAsset.h"
#include "platform/display/GlowFilter.h"

#include <algorithm>

namespace qm {

// Whether the layer shows the highlight glow now.
inline bool glows(const CharacterAsset& layer)
{
    return std::any_of(layer.filters().begin(), layer.filters().end(), [](const auto& filter) {
        const auto* glow = dynamic_cast<const GlowFilter*>(filter.get());
        return glow && glow->alpha() > 0;
    });
}

}  // namespace qm
