#pragma once

#include <cstdint>
#include <string>

namespace qm {

enum class TextFormatAlign { Left, Center, Right };

// How a run of text looks. Sizes, leading and letter spacing are in pixels; leading and letter spacing may be
// negative (lines and letters then overlap). Alignment and leading belong to a paragraph: the format of its
// first character decides them.
struct TextFormat {
    // A registered family; an unknown or empty one is drawn with the fallback face.
    std::string font;
    double size = 12;
    std::uint32_t color = 0x000000;
    // Takes the family's heaviest registered face; a face is never emboldened by hand, so without a bold
    // face registered the text stays as it is.
    bool bold = false;
    TextFormatAlign align = TextFormatAlign::Left;
    double leading = 0;
    double letterSpacing = 0;
    bool kerning = false;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace qm
