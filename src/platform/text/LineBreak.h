#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// The one rule for where a paragraph ends, shared by the markup reader and writer and the text layout: a
// carriage return, a line feed, or the two together as one break.
class LineBreak {
public:
    // How many characters the break at `index` takes (2 for CR LF), 0 when none starts there.
    static std::size_t lengthAt(std::u16string_view text, std::size_t index);
};

}  // namespace qm
