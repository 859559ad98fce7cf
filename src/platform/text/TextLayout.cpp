/*
 * Lays a text out as lines and answers measuring, caret and drawing requests from the result. The
 * constructor does all the line breaking: it cuts the text into paragraphs, gives each its own
 * QTextLayout, and records every line in m_lines as a paragraph index plus a line number within
 * that paragraph. Text, formats and wrap width stay fixed after that; align only moves lines
 * sideways and may be called again. Public text positions count UTF-16 units of the whole text,
 * whereas each QTextLayout counts from its paragraph's start, so the methods convert between the
 * two.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/FontResolver.h"
#include "platform/text/LineBreak.h"

#include <QTextCharFormat>

#include <algorithm>
#include <string_view>

namespace qm {

namespace {

// A line that never wraps still needs a width; any width beyond every real text will do.
constexpr double UNWRAPPED_LINE_WIDTH = 1e6;

QTextCharFormat charFormatOf(const TextFormat& format)
{
    QTextCharFormat result;
    result.setFont(FontResolver::fontFor(format), QTextCharFormat::FontPropertiesAll);
    result.setForeground(QColor::fromRgb(format.color & 0xFFFFFF));
    return result;
}

// The share of a line's free space that goes to its left.
double alignmentFactor(TextFormatAlign align)
{
    switch (align) {
    case TextFormatAlign::Center: return 0.5;
    case TextFormatAlign::Right: return 1;
    case TextFormatAlign::Left: break;
    }
    return 0;
}

// Leaves out the font's own leading, so the gap after a line comes only from the paragraph's
// format.
double heightOf(const QTextLine& line)
{
    return line.ascent() + line.descent();
}

}  // namespace

TextLayout::TextLayout(const QString& text, const TextFormat& defaultFormat,
                       const std::vector<TextFormatRange>& ranges, double wrapWidth)
    : m_text(text), m_defaultFormat(defaultFormat), m_ranges(ranges), m_wrapWidth(wrapWidth)
{
    const QFont font = FontResolver::fontFor(defaultFormat);
    m_emptyLineHeight = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
    // Views the storage of m_text, so m_text must not change while the paragraphs are being read.
    const std::u16string_view units(QStringView(m_text).utf16(), static_cast<std::size_t>(m_text.size()));
    double y = 0;
    for (const auto& [begin, end] : LineBreak::paragraphs(units))
        addParagraph(static_cast<int>(begin), static_cast<int>(end), y);
    align(0);
}

TextLayout::~TextLayout() = default;

void TextLayout::addParagraph(int start, int end, double& y)
{
    Paragraph paragraph;
    paragraph.start = start;
    const TextFormat& first = formatAt(start);
    paragraph.align = first.align;
    paragraph.leading = first.leading;
    // An empty paragraph gets no format runs, so this font alone decides the height of its line.
    paragraph.layout = std::make_unique<QTextLayout>(m_text.mid(start, end - start), FontResolver::fontFor(first));
    QTextOption option;
    option.setWrapMode(m_wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    paragraph.layout->setTextOption(option);
    paragraph.layout->setFormats(charFormats(start, end));
    paragraph.layout->setCacheEnabled(true);
    paragraph.layout->beginLayout();
    // The paragraph is pushed only after its lines exist, so the current size is the index it will
    // get.
    const int index = static_cast<int>(m_paragraphs.size());
    for (int n = 0;; ++n) {
        QTextLine line = paragraph.layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(m_wrapWidth > 0 ? m_wrapWidth : UNWRAPPED_LINE_WIDTH);
        line.setPosition(QPointF(0, y));
        y += heightOf(line) + paragraph.leading;
        m_lines.push_back({index, n});
    }
    paragraph.layout->endLayout();
    m_paragraphs.push_back(std::move(paragraph));
}

// Covers [start, end) without gaps, in positions relative to start; m_ranges must be sorted and
// disjoint. For a paragraph [10, 20) and a range [12, 15) the runs are 2 default characters at 0,
// 3 formatted at 2 and 5 default at 5.
QList<QTextLayout::FormatRange> TextLayout::charFormats(int start, int end) const
{
    QList<QTextLayout::FormatRange> result;
    auto addRun = [&](int from, int to, const TextFormat& format) {
        if (to > from) result.push_back({from - start, to - from, charFormatOf(format)});
    };
    int pos = start;
    for (const TextFormatRange& range : m_ranges) {
        const int from = std::max(range.begin, start);
        const int to = std::min(range.end, end);
        if (to <= from) continue;
        addRun(pos, from, m_defaultFormat);
        addRun(from, to, range.format);
        pos = to;
    }
    addRun(pos, end, m_defaultFormat);
    return result;
}

const TextFormat& TextLayout::formatAt(int index) const
{
    return TextFormatRange::formatAt(m_ranges, index, m_defaultFormat);
}

void TextLayout::align(double width)
{
    for (const LineRef& ref : m_lines) {
        QTextLine l = line(ref);
        const double factor = alignmentFactor(m_paragraphs[ref.paragraph].align);
        // A line of 60 in a width of 100 starts at 20 when centered and at 40 when right-aligned;
        // a line wider than the width gets a negative x.
        l.setPosition(QPointF((width - l.naturalTextWidth()) * factor, l.y()));
    }
}

// The returned QTextLine is a handle into the paragraph's layout, so setting its position moves
// the real line.
QTextLine TextLayout::line(const LineRef& ref) const
{
    return m_paragraphs[ref.paragraph].layout->lineAt(ref.line);
}

double TextLayout::textWidth() const
{
    double width = 0;
    for (const LineRef& ref : m_lines) width = std::max(width, line(ref).naturalTextWidth());
    return width;
}

double TextLayout::textHeight() const
{
    if (m_text.isEmpty() || m_lines.empty()) return 0;
    const QTextLine last = line(m_lines.back());
    // Measured from the last line itself, so the leading added after it does not count.
    return last.y() + heightOf(last);
}

TextLineMetrics TextLayout::lineMetrics(int index) const
{
    if (index < 0 || index >= numLines()) return {};
    const LineRef& ref = m_lines[index];
    const QTextLine l = line(ref);
    return {l.x(), l.naturalTextWidth(), heightOf(l), l.ascent(), l.descent(), m_paragraphs[ref.paragraph].leading};
}

int TextLayout::lineOffset(int index) const
{
    if (index < 0 || index >= numLines()) return -1;
    const LineRef& ref = m_lines[index];
    return m_paragraphs[ref.paragraph].start + line(ref).textStart();
}

int TextLayout::lineLength(int index) const
{
    if (index < 0 || index >= numLines()) return 0;
    return line(m_lines[index]).textLength();
}

int TextLayout::paragraphOf(int index) const
{
    int found = 0;
    for (int i = 0; i < static_cast<int>(m_paragraphs.size()); ++i) {
        // Starts ascend, so the last match wins; a position before every start falls to the first
        // paragraph.
        if (m_paragraphs[i].start <= index) found = i;
    }
    return found;
}

QRectF TextLayout::caretRect(int index) const
{
    const Paragraph& paragraph = m_paragraphs[paragraphOf(index)];
    // Positions outside the paragraph are clamped to its ends, so the caret still gets a place.
    const int local = std::clamp(index - paragraph.start, 0, static_cast<int>(paragraph.layout->text().size()));
    QTextLine l = paragraph.layout->lineForTextPosition(local);
    if (!l.isValid()) l = paragraph.layout->lineAt(paragraph.layout->lineCount() - 1);
    return {l.cursorToX(local), l.y(), 1, heightOf(l)};
}

// Needs at least one line, as the last one answers for points below the text. A point in the gap
// between two lines belongs to the lower one, and a point above the text to the first.
int TextLayout::caretIndexAt(const QPointF& point) const
{
    const LineRef* hit = &m_lines.back();
    for (const LineRef& ref : m_lines) {
        const QTextLine l = line(ref);
        if (point.y() < l.y() + heightOf(l)) {
            hit = &ref;
            break;
        }
    }
    const QTextLine l = line(*hit);
    return m_paragraphs[hit->paragraph].start + l.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
}

void TextLayout::draw(QPainter& painter, const QPointF& origin, int selectionBegin, int selectionEnd) const
{
    QTextCharFormat selected;
    selected.setBackground(QColor(0, 0, 0));
    selected.setForeground(QColor(255, 255, 255));
    for (const Paragraph& paragraph : m_paragraphs) {
        QList<QTextLayout::FormatRange> selections;
        const int length = static_cast<int>(paragraph.layout->text().size());
        // Clips the selection to this paragraph: [8, 12) over a paragraph starting at 10
        // highlights its first 2 characters.
        const int from = std::max(selectionBegin - paragraph.start, 0);
        const int to = std::min(selectionEnd - paragraph.start, length);
        if (to > from) selections.append({from, to - from, selected});
        paragraph.layout->draw(&painter, origin, selections);
    }
}

}  // namespace qm
