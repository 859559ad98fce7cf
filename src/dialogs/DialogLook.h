#pragma once

#include "widgets/TextLook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// What sets one dialog apart on the shared frame: where its configuration is, its message's size and colour,
// its buttons, its margin off "flagShip" and whether it holds the keyboard while it shows.
struct DialogLook {
    static constexpr double MARGIN = 20;

    std::string section;  // the dialog's configuration section
    // The section whose `scrimBg/pos/flagShip@width` is the panel width on "flagShip" (often the dialog's own).
    std::string widthSection;
    std::string introKey = "introMessage";
    double messageSize = 29;
    std::uint32_t messageColor = TextLook::WHITE;
    // Configuration elements of the buttons, in row order.
    std::vector<std::string> buttons;
    double marginOffFlagShip = MARGIN;
    // A dialog holding the keyboard keeps keys from whatever lies behind it; one that explains the builder
    // leaves them to the builder.
    bool holdsKeys = true;
};

}  // namespace qm
