#pragma once

#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Reads the small markup that text fields take as HTML: <b>, <br>, <font color="#RRGGBB" size="N|+N|-N">,
// <p align="left|center|right">, and the entities &amp; &lt; &gt; &quot; &apos; and &#N; &#xN;. Other tags are
// dropped with their content kept; whatever does not read as a tag or an entity is text, so broken markup still
// shows what it says. A line break in the text, CR, LF or CR LF, reads as one line feed.
class HtmlTextReader {
public:
    // The text of `markup`, with ranges wherever the markup styles it unlike `base`.
    static StyledText read(std::u16string_view markup, const TextFormat& base);

private:
    struct Open {
        std::u16string tag;
        TextFormat format;
    };

    explicit HtmlTextReader(const TextFormat& base) : m_base(base) {}

    void readAll(std::u16string_view markup);
    void readTag(std::u16string_view tag);
    void openParagraph(std::u16string_view attributes);
    void push(std::u16string tag, const TextFormat& format);
    void close(std::u16string_view tag);
    void append(char16_t c);
    void appendCodePoint(char32_t c);
    const TextFormat& current() const;
    StyledText result() &&;

    const TextFormat& m_base;
    std::u16string m_text;
    std::vector<TextFormatRange> m_runs;
    std::vector<Open> m_open;
    // A closed paragraph ends its line before whatever comes next.
    bool m_breakPending = false;
};

}  // namespace qm
