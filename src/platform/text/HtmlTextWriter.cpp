/*
 * Turns a text and its formats into markup in one pass: the shared line break rule splits the text
 * into paragraphs, each paragraph is split into runs of equal look, and the characters of each run
 * are escaped, all appended to one output string. Formats are looked up by character index, so
 * every step passes on indices of the whole text. The breaks themselves are not written; the
 * paragraph tags stand for them.
 */
#include "platform/text/HtmlTextWriter.h"

#include "platform/text/LineBreak.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace qm {

namespace {

std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string numberText(double number)
{
    // to_chars gives the shortest form that reads back to the same number, whatever the locale:
    // 12.0 becomes "12", 12.5 stays "12.5". It writes no terminating zero, so the length comes
    // from the end pointer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return widened(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::u16string colorText(std::uint32_t rgb)
{
    char buffer[16];
    // The mask keeps the number to six digits: 0xFF112233 gives "#112233", and 0xFF is padded to
    // "#0000FF".
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return widened(buffer);
}

std::u16string_view alignName(TextFormatAlign align)
{
    switch (align) {
    case TextFormatAlign::Center: return u"center";
    case TextFormatAlign::Right: return u"right";
    case TextFormatAlign::Left: break;
    }
    return u"left";
}

// Whether two characters can share one run of markup: they look the same in everything it can say.
bool sameRun(const TextFormat& a, const TextFormat& b)
{
    return a.bold == b.bold && a.size == b.size && a.color == b.color;
}

}  // namespace

std::u16string HtmlTextWriter::write(std::u16string_view text, const std::vector<TextFormatRange>& ranges,
                                     const TextFormat& base)
{
    // Without this an empty text would give one empty paragraph, since paragraphs() always returns
    // at least one.
    if (text.empty()) return {};
    HtmlTextWriter writer(text, ranges, base);
    for (const auto& [begin, end] : LineBreak::paragraphs(text)) writer.writeParagraph(begin, end);
    return std::move(writer.m_out);
}

// Alignment belongs to a paragraph, and its first character decides it.
void HtmlTextWriter::writeParagraph(std::size_t begin, std::size_t end)
{
    m_out += u"<p align=\"";
    m_out += alignName(formatAt(begin).align);
    m_out += u"\">";
    std::size_t runBegin = begin;
    // Going on to i == end writes the last run as well: "abcd" with a bold "cd" writes [0, 2) at i
    // = 2 and [2, 4) at i = 4. In an empty paragraph the loop does not run, and only the paragraph
    // tags are written.
    for (std::size_t i = begin + 1; i <= end; ++i) {
        if (i < end && sameRun(formatAt(i), formatAt(runBegin))) continue;
        writeRun(runBegin, i);
        runBegin = i;
    }
    m_out += u"</p>";
}

void HtmlTextWriter::writeRun(std::size_t begin, std::size_t end)
{
    if (end <= begin) return;
    const TextFormat& format = formatAt(begin);
    m_out += u"<font size=\"" + numberText(format.size) + u"\" color=\"" + colorText(format.color) + u"\">";
    if (format.bold) m_out += u"<b>";
    for (std::size_t i = begin; i < end; ++i) writeEscaped(m_text[i]);
    if (format.bold) m_out += u"</b>";
    m_out += u"</font>";
}

void HtmlTextWriter::writeEscaped(char16_t c)
{
    switch (c) {
    case u'&': m_out += u"&amp;"; break;
    case u'<': m_out += u"&lt;"; break;
    case u'>': m_out += u"&gt;"; break;
    case u'"': m_out += u"&quot;"; break;
    default: m_out += c;
    }
}

const TextFormat& HtmlTextWriter::formatAt(std::size_t index) const
{
    return TextFormatRange::formatAt(m_ranges, static_cast<int>(index), m_base);
}

}  // namespace qm
