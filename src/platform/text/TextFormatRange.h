#pragma once

#include "platform/text/TextFormat.h"

namespace qm {

// A format laid over the characters [begin, end) of a text field (indices in UTF-16 code units).
struct TextFormatRange {
    int begin = 0;
    int end = 0;
    TextFormat format;

    friend bool operator==(const TextFormatRange&, const TextFormatRange&) = default;
};

}  // namespace qm
