/*
 * Fills a style record by reading each attribute from the layout under its own name and type,
 * while the label comes from the caller, not from the layout.
 */
#include "core/util/SizeObject.h"

#include "core/util/LayoutRecord.h"

namespace qm {

SizeObject SizeObject::fromLayout(const LayoutRecord& layout, std::string label)
{
    return {
        .width = layout.number("width"),
        .height = layout.number("height"),
        .vspace = layout.number("vspace"),
        .hspace = layout.number("hspace"),
        .fontSize = layout.integer("fontSize"),
        .justify = layout.text("justify"),
        .color = layout.color("color"),
        .icon = layout.text("icon"),
        .label = std::move(label),
    };
}

}  // namespace qm
