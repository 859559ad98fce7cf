/*
 * Holds a text in UTF-16 with a default format and range formats, and builds a new TextLayout from
 * them whenever something that affects the layout changes. Such setters store their value and call
 * relayout, which also fits the box, aligns the lines, clamps the scroll and asks for a redraw.
 * Metrics, caret positions and painting all read from that layout. User input arrives through a
 * TextFieldInput, which exists only while the field is an input field or selectable, and which
 * edits through the same public methods as other callers.
 */
#include "platform/text/TextField.h"

#include "platform/display/RenderContext.h"
#include "platform/text/HtmlTextReader.h"
#include "platform/text/HtmlTextWriter.h"
#include "platform/text/TextFieldInput.h"
#include "platform/text/TextLayout.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr char16_t PASSWORD_BULLET = u'\u2022';

std::u16string fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

std::string toUtf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

QColor colorOf(std::uint32_t rgb)
{
    return QColor::fromRgb(rgb & 0xFFFFFF);
}

// The share of a lost width by which the left edge moves right: 0 holds the left edge, 0.5 the
// centre, 1 the right edge.
double anchorFactor(TextFieldAutoSize autoSize)
{
    switch (autoSize) {
    case TextFieldAutoSize::Center: return 0.5;
    case TextFieldAutoSize::Right: return 1;
    case TextFieldAutoSize::None:
    case TextFieldAutoSize::Left: break;
    }
    return 0;
}

// Where a position ends up after [begin, end) became `inserted` characters; a position inside the replaced
// part goes to the end of the new text, so a format that reached the edit point covers what was typed there.
int shiftedPosition(int position, int begin, int end, int inserted, bool isRangeStart)
{
    // Replacing [2, 4) by 5 characters leaves position 1 alone, moves 3 to 7 (the end of the new
    // text) and 6 to 9.
    if (isRangeStart ? position <= begin : position < begin) return position;
    if (position >= end) return position - (end - begin) + inserted;
    return begin + inserted;
}

// Keeps the ranges sorted and disjoint: the new range cuts away what the older ones had under it.
void overlay(std::vector<TextFormatRange>& ranges, const TextFormatRange& added)
{
    // An older range can leave a piece on both sides: [0, 10) under a new [3, 5) becomes [0, 3)
    // and [5, 10) around it.
    std::vector<TextFormatRange> result;
    for (const TextFormatRange& range : ranges) {
        if (range.begin < added.begin) result.push_back({range.begin, std::min(range.end, added.begin), range.format});
        if (range.end > added.end) result.push_back({std::max(range.begin, added.end), range.end, range.format});
    }
    result.push_back(added);
    std::erase_if(result, [](const TextFormatRange& r) { return r.end <= r.begin; });
    std::sort(result.begin(), result.end(), [](const auto& l, const auto& r) { return l.begin < r.begin; });
    ranges = std::move(result);
}

}  // namespace

TextField::TextField()
{
    // From here on m_layout is never null, which the metric and painting methods rely on.
    relayout();
    updateInteraction();
}

// Defined here, where TextLayout and TextFieldInput are complete types, because the unique_ptr
// members must be able to delete them.
TextField::~TextField() = default;

std::string TextField::text() const
{
    return toUtf8(m_text);
}

void TextField::setText(std::string_view utf8)
{
    replaceContent(fromUtf8(utf8), {});
}

void TextField::setHtmlText(std::string_view utf8)
{
    // The default format is only the base for reading. The ranges keep whole formats of their own,
    // so a later setDefaultTextFormat does not restyle them.
    StyledText styled = HtmlTextReader::read(fromUtf8(utf8), m_defaultFormat);
    replaceContent(std::move(styled.text), std::move(styled.ranges));
}

std::string TextField::htmlText() const
{
    return toUtf8(HtmlTextWriter::write(m_text, m_ranges, m_defaultFormat));
}

void TextField::replaceContent(std::u16string text, std::vector<TextFormatRange> ranges)
{
    m_text = std::move(text);
    m_ranges = std::move(ranges);
    // The old anchor and caret may lie beyond the end of a shorter text, so both go to the new
    // end.
    m_anchor = m_caret = length();
    relayout();
}

void TextField::appendText(std::string_view utf8)
{
    // Ranges do not grow here: the added text takes the default format even when a range reached
    // the old end. The caret and selection stay where they are.
    m_text += fromUtf8(utf8);
    relayout();
}

void TextField::setDefaultTextFormat(const TextFormat& format)
{
    m_defaultFormat = format;
    relayout();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end)
{
    // Each negative index stands for its own end of the text. With 10 characters, (4, -1) styles
    // [4, 10) and (12, 15) styles nothing. `begin` is settled first because it is the lower bound
    // for `end`.
    begin = begin < 0 ? 0 : std::min(begin, length());
    end = end < 0 ? length() : std::clamp(end, begin, length());
    if (end <= begin) return;
    overlay(m_ranges, {begin, end, format});
    relayout();
}

TextFormat TextField::textFormatAt(int index) const
{
    return TextFormatRange::formatAt(m_ranges, index, m_defaultFormat);
}

void TextField::setTextColor(std::uint32_t rgb)
{
    m_defaultFormat.color = rgb;
    for (TextFormatRange& range : m_ranges) range.format.color = rgb;
    relayout();
}

void TextField::setWordWrap(bool value)
{
    m_wordWrap = value;
    relayout();
}

void TextField::setAutoSize(TextFieldAutoSize value)
{
    m_autoSize = value;
    relayout();
}

void TextField::setType(TextFieldType value)
{
    m_type = value;
    updateInteraction();
    invalidate();
}

void TextField::setSelectable(bool value)
{
    m_selectable = value;
    updateInteraction();
    invalidate();
}

void TextField::setDisplayAsPassword(bool value)
{
    m_displayAsPassword = value;
    relayout();
}

void TextField::setMaxChars(int value)
{
    // Text already in the field is not cut; the limit is read when the user next types or pastes.
    m_maxChars = std::max(0, value);
}

void TextField::setRestrict(std::string value)
{
    m_restrict = std::move(value);
    // The input handler keeps its own parsed copy, which has to be renewed. A handler made later
    // reads m_restrict when it is constructed.
    if (m_input) m_input->restrictionChanged();
}

void TextField::setWidth(double value)
{
    m_boxWidth = std::max(0.0, value);
    relayout();
}

void TextField::setHeight(double value)
{
    m_boxHeight = std::max(0.0, value);
    relayout();
}

double TextField::textWidth() const
{
    return m_layout->textWidth();
}

double TextField::textHeight() const
{
    return m_layout->textHeight();
}

int TextField::numLines() const
{
    return m_layout->numLines();
}

TextLineMetrics TextField::getLineMetrics(int line) const
{
    return m_layout->lineMetrics(line);
}

int TextField::getLineOffset(int line) const
{
    return m_layout->lineOffset(line);
}

std::string TextField::getLineText(int line) const
{
    const int offset = m_layout->lineOffset(line);
    // Must come before substr, which would take a negative offset as a huge position and throw.
    if (offset < 0) return {};
    return toUtf8(m_text.substr(offset, m_layout->lineLength(line)));
}

void TextField::setSelection(int anchor, int caret)
{
    m_anchor = std::clamp(anchor, 0, length());
    m_caret = std::clamp(caret, 0, length());
    keepCaretVisible();
    invalidate();
}

std::string TextField::selectedText() const
{
    return toUtf8(m_text.substr(selectionBeginIndex(), selectionEndIndex() - selectionBeginIndex()));
}

void TextField::replaceText(int begin, int end, std::string_view utf8)
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    const std::u16string inserted = fromUtf8(utf8);
    const int count = static_cast<int>(inserted.size());
    m_text.replace(begin, end - begin, inserted);
    for (TextFormatRange& range : m_ranges) {
        range.begin = shiftedPosition(range.begin, begin, end, count, true);
        range.end = shiftedPosition(range.end, begin, end, count, false);
    }
    // A range that lay wholly inside a deleted part is now empty: deleting [1, 5) moves both ends
    // of [2, 4) to 1.
    std::erase_if(m_ranges, [](const TextFormatRange& r) { return r.end <= r.begin; });
    m_anchor = m_caret = begin + count;
    relayout();
    // Asks the layout where the caret is, so it has to follow both the new caret index and
    // relayout.
    keepCaretVisible();
}

void TextField::replaceSelectedText(std::string_view utf8)
{
    replaceText(selectionBeginIndex(), selectionEndIndex(), utf8);
}

int TextField::caretIndexAtPoint(double localX, double localY) const
{
    // Undoes the offset at which renderContent draws the text: with a scroll of 30, x = 12 in the
    // field is x = 40 in the layout.
    return m_layout->caretIndexAt(QPointF(localX - GUTTER + m_scrollH, localY - textTop()));
}

void TextField::setScrollH(double value)
{
    const double clamped = std::clamp(value, 0.0, maxScrollH());
    if (clamped == m_scrollH) return;
    m_scrollH = clamped;
    invalidate();
}

double TextField::maxScrollH() const
{
    if (m_wordWrap) return 0;
    // A text 150 wide in a box 100 wide has 96 visible between the gutters, so it scrolls by at
    // most 54.
    return std::max(0.0, m_layout->textWidth() - (m_boxWidth - 2 * GUTTER));
}

Rectangle TextField::contentBounds() const
{
    return {0, 0, m_boxWidth, m_boxHeight};
}

bool TextField::hitTestContent(const Point& local) const
{
    return contentBounds().contains(local.x, local.y);
}

void TextField::renderContent(RenderContext& context) const
{
    QPainter& painter = context.painter();
    painter.save();
    paintBox(context);
    // Intersecting keeps any clip already set on the painter in force. The save and restore around
    // the painting keep this clip from reaching whatever is drawn next.
    painter.setClipRect(QRectF(0, 0, m_boxWidth, m_boxHeight), Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const bool selection = showsSelection();
    m_layout->draw(painter, QPointF(GUTTER - m_scrollH, textTop()), selection ? selectionBeginIndex() : 0,
                   selection ? selectionEndIndex() : 0);
    if (m_input && m_input->caretShown()) paintCaret(context);
    painter.restore();
}

void TextField::paintBox(RenderContext& context) const
{
    QPainter& painter = context.painter();
    const QRectF box(0, 0, m_boxWidth, m_boxHeight);
    if (m_background) painter.fillRect(box, colorOf(m_backgroundColor));
    // The pen is centred on its path, so the inset of half a unit puts the whole line inside the
    // box. A box smaller than 1 would turn the inset rectangle inside out.
    if (m_border && m_boxWidth >= 1 && m_boxHeight >= 1) {
        painter.setPen(QPen(colorOf(m_borderColor), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void TextField::paintCaret(RenderContext& context) const
{
    const QRectF caret = m_layout->caretRect(m_caret);
    // Rounding down puts the caret on a whole unit, so at normal scale it does not blur across two
    // pixels.
    const double x = std::floor(caret.left() + GUTTER - m_scrollH);
    context.painter().fillRect(QRectF(x, caret.top() + textTop(), 1, caret.height()), colorOf(m_defaultFormat.color));
}

// An input field holds one line; a box taller than it shows the line in its middle, where the user looks for it.
double TextField::textTop() const
{
    if (m_type != TextFieldType::Input) return GUTTER;
    return std::max(GUTTER, std::round((m_boxHeight - contentHeight()) / 2));
}

// An empty field is as tall as one line of its format.
double TextField::contentHeight() const
{
    return m_text.empty() ? m_layout->emptyLineHeight() : m_layout->textHeight();
}

bool TextField::showsSelection() const
{
    return m_input && m_input->hasFocus() && m_anchor != m_caret;
}

void TextField::relayout()
{
    // One bullet for each UTF-16 unit, not for each visible character, so that caret, selection
    // and range indices fit the layout and m_text alike.
    const QString shown = m_displayAsPassword
                              ? QString(static_cast<qsizetype>(m_text.size()), QChar(PASSWORD_BULLET))
                              : QString::fromStdU16String(m_text);
    // 0 stands for no wrapping, so a wrapping box no wider than its gutters uses 1 instead.
    const double wrapWidth = m_wordWrap ? std::max(1.0, m_boxWidth - 2 * GUTTER) : 0;
    m_layout = std::make_unique<TextLayout>(shown, m_defaultFormat, m_ranges, wrapWidth);
    // The order matters: auto-size may change the box width that align uses, and the scroll limit
    // depends on the final width and the new layout.
    applyAutoSize();
    m_layout->align(m_boxWidth - 2 * GUTTER);
    m_scrollH = std::clamp(m_scrollH, 0.0, maxScrollH());
    invalidate();
}

void TextField::applyAutoSize()
{
    if (m_autoSize == TextFieldAutoSize::None) return;
    m_boxHeight = contentHeight() + 2 * GUTTER;
    if (m_wordWrap) return;
    const double newWidth = m_layout->textWidth() + 2 * GUTTER;
    // The anchor (left edge, centre or right edge) keeps its place in the parent, whatever the transform.
    const double shift = (m_boxWidth - newWidth) * anchorFactor(m_autoSize);
    // Centred, a box that shrinks from 100 to 60 has a shift of 20, and one that grows to 140 a
    // shift of -20.
    m_boxWidth = newWidth;
    if (shift == 0) return;
    const Matrix m = matrix();
    // The shift is measured along the field's own x axis, and the matrix turns it into the
    // parent's: in a field rotated by 90 degrees (a = 0, b = 1) it changes y.
    setPosition(x() + m.a * shift, y() + m.b * shift);
}

// Scrolls no further than needed. With 96 visible and no scroll, a caret at 120 scrolls to 24; a
// caret that then goes back to 10 scrolls to 10. setScrollH clamps the result to the valid range.
void TextField::keepCaretVisible()
{
    if (m_wordWrap) return;
    const double caretX = m_layout->caretRect(m_caret).left();
    const double visible = m_boxWidth - 2 * GUTTER;
    double scroll = m_scrollH;
    if (caretX - scroll > visible) scroll = caretX - visible;
    if (caretX < scroll) scroll = caretX;
    setScrollH(scroll);
}

void TextField::updateInteraction()
{
    const bool interactive = m_type == TextFieldType::Input || m_selectable;
    // An existing handler is kept, along with its drag and blink state. Dropping it takes its
    // listeners off the field.
    if (interactive && !m_input) m_input = std::make_unique<TextFieldInput>(*this);
    if (!interactive) m_input.reset();
}

}  // namespace qm
