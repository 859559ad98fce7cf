#pragma once

#include <cstdint>
#include <string>

namespace qm {

class LayoutRecord;

// The style record of a configured button, label or title: eight attributes of its layout record, already
// converted, and the text of its `title`. Sizes stay as configured (pixels, or a fraction the owner scales).
struct SizeObject {
    double width = 0;  // 0: the frame fits the label
    double height = 0;
    double vspace = 0;
    double hspace = 0;
    int fontSize = 0;
    std::string justify;  // "left" or "right"
    std::uint32_t color = 0;  // background tint 0xRRGGBB
    std::string icon;     // name of a drawn icon; empty: none
    std::string label;

    static SizeObject fromLayout(const LayoutRecord& layout, std::string label);

    friend bool operator==(const SizeObject&, const SizeObject&) = default;
};

}  // namespace qm
