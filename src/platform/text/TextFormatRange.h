#pragma once

#include "platform/text/TextFormat.h"

#include <vector>

namespace qm {

// A format laid over the characters [begin, end) of a text field (indices in UTF-16 code units).
struct TextFormatRange {
    int begin = 0;
    int end = 0;
    TextFormat format;

    // The format of the character at `index` under sorted, disjoint `ranges`; `fallback` outside them all.
    static const TextFormat& formatAt(const std::vector<TextFormatRange>& ranges, int index,
                                      const TextFormat& fallback)
    {
        for (const TextFormatRange& range : ranges) {
            if (index >= range.begin && index < range.end) return range.format;
        }
        return fallback;
    }

    friend bool operator==(const TextFormatRange&, const TextFormatRange&) = default;
};

}  // namespace qm
