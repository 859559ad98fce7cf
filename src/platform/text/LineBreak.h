#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qm {

// The one rule for where a paragraph ends, shared by the markup reader and writer and the text layout: a
// carriage return, a line feed, or the two together as one break.
class LineBreak {
public:
    // Where one paragraph lies in a text, its break left out.
    struct Paragraph {
        std::size_t begin;
        std::size_t end;
    };

    // How many characters the break at `index` takes (2 for CR LF), 0 when none starts there.
    static std::size_t lengthAt(std::u16string_view text, std::size_t index);
    // Every paragraph of the text in order: one more than there are breaks, so an empty text has one.
    static std::vector<Paragraph> paragraphs(std::u16string_view text);
};

}  // namespace qm
