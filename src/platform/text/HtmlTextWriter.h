#pragma once

#include "platform/text/TextFormatRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Writes a text and its range formats as the markup that HtmlTextReader reads back to the same text and look:
// every paragraph (ended by CR, LF or CR LF) in <p align>, every run in <font size color>, bold runs also in <b>. Only what that markup can
// say is kept (the face, leading and letter spacing of ranges are not).
class HtmlTextWriter {
public:
    // Characters outside every range have the format `base`.
    static std::u16string write(std::u16string_view text, const std::vector<TextFormatRange>& ranges,
                                const TextFormat& base);

private:
    HtmlTextWriter(std::u16string_view text, const std::vector<TextFormatRange>& ranges, const TextFormat& base)
        : m_text(text), m_ranges(ranges), m_base(base)
    {
    }

    void writeParagraph(std::size_t begin, std::size_t end);
    void writeRun(std::size_t begin, std::size_t end);
    void writeEscaped(char16_t c);
    const TextFormat& formatAt(std::size_t index) const;

    std::u16string_view m_text;
    const std::vector<TextFormatRange>& m_ranges;
    const TextFormat& m_base;
    std::u16string m_out;
};

}  // namespace qm
