#pragma once

#include "platform/text/TextFormatRange.h"
#include "platform/text/TextLineMetrics.h"

#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace qm {

// The lines of a text field's text: paragraphs split at line breaks, wrapped at a width when asked, stacked
// with each paragraph's leading between lines (which may be negative). Coordinates are those of the text
// area: the first line's top at y 0, lines aligned inside the given width.
class TextLayout {
public:
    // `wrapWidth` of 0 or less lays every paragraph out on one line.
    TextLayout(const QString& text, const TextFormat& defaultFormat, const std::vector<TextFormatRange>& ranges,
               double wrapWidth);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Places the lines for their alignment inside `width`.
    void align(double width);

    // 0 for an empty text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const { return static_cast<int>(m_lines.size()); }
    TextLineMetrics lineMetrics(int line) const;
    // Where a line starts in the text, and how many characters it holds (a wrapped line's trailing blank
    // included, a line break not).
    int lineOffset(int line) const;
    int lineLength(int line) const;
    // The height of one line of the default format, for fields that hold no text.
    double emptyLineHeight() const { return m_emptyLineHeight; }

    // The caret before `index`: its left x, top and height.
    QRectF caretRect(int index) const;
    // The caret position nearest to a point.
    int caretIndexAt(const QPointF& point) const;

    // Draws the text with its top-left at `origin`, [selectionBegin, selectionEnd) highlighted.
    void draw(QPainter& painter, const QPointF& origin, int selectionBegin, int selectionEnd) const;

private:
    struct Paragraph {
        int start = 0;
        TextFormatAlign align = TextFormatAlign::Left;
        double leading = 0;
        std::unique_ptr<QTextLayout> layout;
    };
    struct LineRef {
        int paragraph;
        int line;
    };

    void addParagraph(int start, int end, double& y);
    QTextLine line(const LineRef& ref) const;
    // The paragraph that holds the caret position `index`.
    int paragraphOf(int index) const;
    const TextFormat& formatAt(int index) const;
    QList<QTextLayout::FormatRange> charFormats(int start, int end) const;

    QString m_text;
    TextFormat m_defaultFormat;
    std::vector<TextFormatRange> m_ranges;
    double m_wrapWidth;
    double m_emptyLineHeight = 0;
    std::vector<Paragraph> m_paragraphs;
    std::vector<LineRef> m_lines;
};

}  // namespace qm
