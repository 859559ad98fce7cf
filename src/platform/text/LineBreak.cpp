#include "platform/text/LineBreak.h"

namespace qm {

std::size_t LineBreak::lengthAt(std::u16string_view text, std::size_t index)
{
    if (index >= text.size()) return 0;
    if (text[index] == u'\n') return 1;
    if (text[index] != u'\r') return 0;
    return index + 1 < text.size() && text[index + 1] == u'\n' ? 2 : 1;
}

}  // namespace qm
