#pragma once

#include "platform/text/TextFormatRange.h"

#include <string>
#include <vector>

namespace qm {

// A text with the formats of its ranges, as a text field holds them (indices in UTF-16 code units; ranges sorted
// and disjoint).
struct StyledText {
    std::u16string text;
    std::vector<TextFormatRange> ranges;
};

}  // namespace qm
