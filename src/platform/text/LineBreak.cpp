/*
 * Finds breaks in one scan from left to right, stepping over each break as a whole so that CR LF
 * counts once. "a\r\nb\n" gives [0, 1), [3, 4) and the empty [5, 5).
 */
#include "platform/text/LineBreak.h"

namespace qm {

std::size_t LineBreak::lengthAt(std::u16string_view text, std::size_t index)
{
    if (index >= text.size()) return 0;
    if (text[index] == u'\n') return 1;
    if (text[index] != u'\r') return 0;
    return index + 1 < text.size() && text[index + 1] == u'\n' ? 2 : 1;
}

std::vector<LineBreak::Paragraph> LineBreak::paragraphs(std::u16string_view text)
{
    std::vector<Paragraph> result;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = lengthAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        result.push_back({begin, i});
        i += length;
        begin = i;
    }
    // No break closes the last paragraph, so it is added here.
    result.push_back({begin, text.size()});
    return result;
}

}  // namespace qm
