#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFieldType.h"
#include "platform/text/TextFormatRange.h"
#include "platform/text/TextLineMetrics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TextFieldInput;
class TextLayout;

// A box of text in the display tree: registered faces only, formats for the whole text and for ranges,
// wrapping, auto-size, metrics, and, as an input field, a caret, selection, editing and the clipboard.
// Text is UTF-8 outside; every index (caret, selection, format ranges) counts UTF-16 code units.
class TextField : public DisplayObject {
public:
    // Space between the box and the text on every side; an input field's line sits in the middle of a taller box.
    static constexpr double GUTTER = 2;
    // Half a blink of an input field's caret: it shows this long, then hides this long.
    static constexpr double CARET_BLINK_MS = 500;

    TextField();
    ~TextField() override;

    std::string text() const;
    // Replaces the text; the range formats go, the default format styles all of it.
    void setText(std::string_view utf8);
    void appendText(std::string_view utf8);
    // Replaces the text with what the markup says, styled by <b>, <br>, <font color size> and <p align> over
    // the default format; other tags are dropped and text that does not read as markup is kept as it stands.
    void setHtmlText(std::string_view utf8);
    // The text and the looks of its ranges as that markup, which setHtmlText reads back to the same.
    std::string htmlText() const;
    int length() const { return static_cast<int>(m_text.size()); }

    // Styles the text that has no range format, and all text set afterwards.
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Lays `format` over [begin, end); -1 for both means the whole text. Leading and alignment follow the
    // format of each paragraph's first character.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    TextFormat textFormatAt(int index) const;
    // Recolours the default format and every range.
    void setTextColor(std::uint32_t rgb);
    std::uint32_t textColor() const { return m_defaultFormat.color; }

    // Kept for callers that set it: line breaks in the text always start new lines, and input fields always
    // take one line (pasted line breaks become blanks).
    bool multiline() const { return m_multiline; }
    void setMultiline(bool value) { m_multiline = value; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool value);
    TextFieldAutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(TextFieldAutoSize value);
    TextFieldType type() const { return m_type; }
    void setType(TextFieldType value);
    // Whether the pointer can select text (and the focus then copy it).
    bool selectable() const { return m_selectable; }
    void setSelectable(bool value);
    bool displayAsPassword() const { return m_displayAsPassword; }
    void setDisplayAsPassword(bool value);
    // The most characters typing or pasting may leave in the field; 0 means no limit.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int value);
    // The characters typing and pasting accept, as ranges like "A-Za-z0-9"; "^" excludes what follows it,
    // "\\" makes the next character literal; empty accepts everything.
    const std::string& restrict() const { return m_restrict; }
    void setRestrict(std::string value);
    // Text is only ever drawn with registered faces; the flag is kept for callers that set it.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool value) { m_embedFonts = value; }

    bool background() const { return m_background; }
    void setBackground(bool value) { setBoxSetting(m_background, value); }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb) { setBoxSetting(m_backgroundColor, rgb); }
    bool border() const { return m_border; }
    void setBorder(bool value) { setBoxSetting(m_border, value); }
    std::uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(std::uint32_t rgb) { setBoxSetting(m_borderColor, rgb); }

    // The box, not a scale; an auto-sized field takes its text's size again (a wrapping one only in height).
    void setWidth(double value) override;
    void setHeight(double value) override;

    // The extent of the laid-out text without the gutter; 0 for an empty text. Leading counts only between
    // lines.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    TextLineMetrics getLineMetrics(int line) const;
    // -1 and an empty text for a line that does not exist.
    int getLineOffset(int line) const;
    std::string getLineText(int line) const;

    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return std::min(m_anchor, m_caret); }
    int selectionEndIndex() const { return std::max(m_anchor, m_caret); }
    // Selects from `anchor` to `caret` (the caret goes to `caret`); equal values just place the caret.
    void setSelection(int anchor, int caret);
    std::string selectedText() const;
    // Replaces [begin, end) with text, leaving the caret after it; neither maxChars nor restrict apply.
    void replaceText(int begin, int end, std::string_view utf8);
    void replaceSelectedText(std::string_view utf8);
    // The caret position nearest to a point in the field's own coordinates.
    int caretIndexAtPoint(double localX, double localY) const;

    // How far a single-line field's text is scrolled to the left to show the caret, in pixels.
    double scrollH() const { return m_scrollH; }
    void setScrollH(double value);
    double maxScrollH() const;

    Rectangle contentBounds() const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& context) const override;

private:
    friend class TextFieldInput;

    const std::u16string& rawText() const { return m_text; }
    void replaceContent(std::u16string text, std::vector<TextFormatRange> ranges);
    // For the settings of the box around the text, which change only how the field is painted.
    template <class T>
    void setBoxSetting(T& member, T value)
    {
        member = value;
        invalidate();
    }
    // Lays the text out again after any change, sizes the box and asks for a redraw.
    void relayout();
    void applyAutoSize();
    void keepCaretVisible();
    void updateInteraction();
    void paintBox(RenderContext& context) const;
    void paintCaret(RenderContext& context) const;
    // Where the first line's top lies in the box.
    double textTop() const;
    double contentHeight() const;
    bool showsSelection() const;

    std::u16string m_text;
    TextFormat m_defaultFormat;
    std::vector<TextFormatRange> m_ranges;
    bool m_multiline = false;
    bool m_wordWrap = false;
    TextFieldAutoSize m_autoSize = TextFieldAutoSize::None;
    TextFieldType m_type = TextFieldType::Dynamic;
    bool m_selectable = true;
    bool m_displayAsPassword = false;
    int m_maxChars = 0;
    std::string m_restrict;
    bool m_embedFonts = true;
    bool m_background = false;
    std::uint32_t m_backgroundColor = 0xFFFFFF;
    bool m_border = false;
    std::uint32_t m_borderColor = 0x000000;
    double m_boxWidth = 100;
    double m_boxHeight = 100;
    int m_anchor = 0;
    int m_caret = 0;
    double m_scrollH = 0;
    std::unique_ptr<TextLayout> m_layout;
    std::unique_ptr<TextFieldInput> m_input;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace qm
