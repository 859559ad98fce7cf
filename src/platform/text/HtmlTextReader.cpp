/*
 * Turns a small set of HTML tags into UTF-16 text and the runs whose format differs from a base
 * format. One pass over the markup hands tags, entities, line breaks and plain characters to their
 * own steps, and what does not read as a tag or entity stays in the text. Open tags form a stack
 * of complete formats, and each appended unit takes the innermost one. Closing a paragraph only
 * notes a pending line break, which is written when something follows, so a final closing tag adds
 * no empty line. Taking the result moves the text and runs out, so it comes last.
 */
#include "platform/text/HtmlTextReader.h"

#include "platform/text/LineBreak.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace qm {

namespace {

// A longer stretch between "<" and ">" is text, not a tag: it keeps a text full of "<" from being scanned
// again and again to its end.
constexpr std::size_t MAX_TAG_LENGTH = 1024;
// "&#x10FFFF;" and "&quot;" fit; a longer stretch before ";" is text.
constexpr std::size_t MAX_ENTITY_LENGTH = 10;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// Deeper nesting than this is ignored: closing tags look through the open ones, and a text of thousands of
// unclosed tags must not make every one of them a long search.
constexpr std::size_t MAX_OPEN_TAGS = 256;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isNameCharacter(char16_t c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'-' || c == u'_' || c == u':';
}

std::u16string lowered(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return result;
}

// Only ASCII can spell a number or a colour; anything else makes the value unreadable.
std::optional<std::string> ascii(std::u16string_view text)
{
    std::string result;
    for (const char16_t c : text) {
        if (c > 0x7F) return std::nullopt;
        result.push_back(static_cast<char>(c));
    }
    return result;
}

// Where the tag that starts at `open` (a "<") ends, at its ">"; none when what follows does not read as a tag.
std::optional<std::size_t> tagEnd(std::u16string_view markup, std::size_t open)
{
    if (open + 1 >= markup.size()) return std::nullopt;
    const char16_t first = markup[open + 1];
    // In "a < b" a space follows the "<", so it stays text.
    if (!isAsciiLetter(first) && first != u'/' && first != u'!' && first != u'?') return std::nullopt;
    const std::size_t limit = std::min(markup.size(), open + MAX_TAG_LENGTH);
    char16_t quote = 0;
    for (std::size_t i = open + 1; i < limit; ++i) {
        const char16_t c = markup[i];
        // A ">" inside quotes belongs to the value and does not end the tag. If the quote is never
        // closed, no end is found and the "<" is kept as text.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return std::nullopt;
}

// The attributes of a tag's inside after its name, names in lower case; a stray character is skipped.
std::vector<std::pair<std::u16string, std::u16string>> attributesOf(std::u16string_view rest)
{
    std::vector<std::pair<std::u16string, std::u16string>> result;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < rest.size() && isSpace(rest[i])) ++i;
    };
    while (i < rest.size()) {
        skipSpace();
        const std::size_t nameStart = i;
        while (i < rest.size() && isNameCharacter(rest[i])) ++i;
        // Stepping over the stray character keeps the loop moving; it also ends the loop when only
        // trailing spaces were left.
        if (i == nameStart) {
            ++i;
            continue;
        }
        std::u16string name = lowered(rest.substr(nameStart, i - nameStart));
        skipSpace();
        // A name without "=" gets an empty value. The index already stands at whatever comes next,
        // so nothing is skipped here.
        if (i >= rest.size() || rest[i] != u'=') {
            result.emplace_back(std::move(name), std::u16string());
            continue;
        }
        ++i;
        skipSpace();
        std::size_t valueStart = i;
        std::size_t valueEnd = i;
        if (i < rest.size() && (rest[i] == u'"' || rest[i] == u'\'')) {
            // Without a closing quote the value runs to the end of the tag, and the min below
            // keeps the index within bounds.
            const std::size_t closing = rest.find(rest[i], i + 1);
            valueStart = i + 1;
            valueEnd = closing == std::u16string_view::npos ? rest.size() : closing;
            i = std::min(rest.size(), valueEnd + 1);
        } else {
            while (i < rest.size() && !isSpace(rest[i])) ++i;
            // An unquoted value ends only at a space, so in "size=12/" the value is "12/", which
            // sizeOf refuses.
            valueEnd = i;
        }
        result.emplace_back(std::move(name), std::u16string(rest.substr(valueStart, valueEnd - valueStart)));
    }
    return result;
}

std::optional<std::uint32_t> colorOf(std::u16string_view value)
{
    const auto text = ascii(value);
    // Exactly "#" and six hex digits: "#FF8000" gives 0xFF8000, while the short form "#F80" is
    // refused.
    if (!text || text->size() != 7 || text->front() != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    const char* begin = text->data() + 1;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(begin, end, rgb, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return rgb;
}

// "12" sets the size; "+2" and "-2" change the one in force. A size must stay above 0.
std::optional<double> sizeOf(std::u16string_view value, double current)
{
    const auto text = ascii(value);
    if (!text || text->empty()) return std::nullopt;
    const bool relative = text->front() == '+' || text->front() == '-';
    // from_chars does not accept a leading "+", so it is skipped, while a "-" is left to make the
    // number negative. With 12 in force, "+2" gives 14 and "-2" gives 10.
    const char* begin = text->data() + (text->front() == '+' ? 1 : 0);
    const char* end = text->data() + text->size();
    double number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    const double size = relative ? current + number : number;
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    if (!std::isfinite(size) || size <= 0) return std::nullopt;
    return size;
}

std::optional<TextFormatAlign> alignOf(std::u16string_view value)
{
    const std::u16string name = lowered(value);
    if (name == u"left") return TextFormatAlign::Left;
    if (name == u"center") return TextFormatAlign::Center;
    if (name == u"right") return TextFormatAlign::Right;
    return std::nullopt;
}

std::optional<char32_t> namedEntity(std::u16string_view name)
{
    static constexpr std::pair<std::u16string_view, char32_t> NAMES[] = {
        {u"amp", U'&'}, {u"lt", U'<'}, {u"gt", U'>'}, {u"quot", U'"'}, {u"apos", U'\''}};
    // The comparison is exact, so "&AMP;" stays as text.
    for (const auto& [each, c] : NAMES)
        if (each == name) return c;
    return std::nullopt;
}

// A number that names no character (0, a surrogate, past U+10FFFF) still stands for one: the replacement.
std::optional<char32_t> numericEntity(std::u16string_view digits)
{
    const bool hex = !digits.empty() && (digits.front() == u'x' || digits.front() == u'X');
    const auto text = ascii(hex ? digits.substr(1) : digits);
    if (!text || text->empty()) return std::nullopt;
    // entityAt passes on at most eight digits, so the value cannot overflow 64 bits.
    std::uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value, hex ? 16 : 10);
    if (error != std::errc() || stop != end) return std::nullopt;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return REPLACEMENT_CHARACTER;
    return static_cast<char32_t>(value);
}

// The character of the entity that starts at `amp` (an "&"), and how long the entity is; none when what
// follows is not an entity.
std::optional<std::pair<char32_t, std::size_t>> entityAt(std::u16string_view markup, std::size_t amp)
{
    const std::size_t semicolon = markup.substr(amp, MAX_ENTITY_LENGTH + 1).find(u';');
    if (semicolon == std::u16string_view::npos) return std::nullopt;
    // The semicolon's position counts from the "&". For "&amp;" it is 4, so the body is the 3
    // units after the "&" and the whole entity is 5 long.
    const std::u16string_view body = markup.substr(amp + 1, semicolon - 1);
    const auto c = !body.empty() && body.front() == u'#' ? numericEntity(body.substr(1)) : namedEntity(body);
    if (!c) return std::nullopt;
    return std::pair{*c, semicolon + 1};
}

}  // namespace

StyledText HtmlTextReader::read(std::u16string_view markup, const TextFormat& base)
{
    HtmlTextReader reader(base);
    reader.readAll(markup);
    return std::move(reader).result();
}

void HtmlTextReader::readAll(std::u16string_view markup)
{
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == u'<') {
            if (const auto end = tagEnd(markup, i)) {
                readTag(markup.substr(i + 1, *end - i - 1));
                i = *end + 1;
                continue;
            }
        } else if (markup[i] == u'&') {
            if (const auto entity = entityAt(markup, i)) {
                // The decoded character goes straight to the text and is not read again, so
                // "&lt;b&gt;" shows as "<b>" and opens nothing.
                appendCodePoint(entity->first);
                i += entity->second;
                continue;
            }
        } else if (const std::size_t lineBreak = LineBreak::lengthAt(markup, i)) {
            append(u'\n');
            i += lineBreak;
            continue;
        }
        // A "<" or "&" that began no tag or entity also arrives here and is kept as it is.
        append(markup[i]);
        ++i;
    }
}

void HtmlTextReader::readTag(std::u16string_view tag)
{
    // tagEnd accepts only a tag with a character after the "<", so front() has something to read.
    const bool closing = tag.front() == u'/';
    const std::u16string_view inside = closing ? tag.substr(1) : tag;
    std::size_t nameEnd = 0;
    while (nameEnd < inside.size() && isNameCharacter(inside[nameEnd])) ++nameEnd;
    const std::u16string name = lowered(inside.substr(0, nameEnd));
    if (closing) {
        close(name);
        return;
    }
    // "<br/>" works too, because the name stops at the slash. Names not handled below, and the
    // empty name of "<!...>" or "<?...>", drop the tag itself but not the text after it.
    if (name == u"br") {
        append(u'\n');
    } else if (name == u"p") {
        openParagraph(inside.substr(nameEnd));
    } else if (name == u"b") {
        TextFormat format = current();
        format.bold = true;
        push(name, format);
    } else if (name == u"font") {
        TextFormat format = current();
        // Unreadable values leave the format as it was. Sizes build on the enclosing one: from a
        // base of 12, a "+2" inside another "+2" gives 16.
        for (const auto& [attribute, value] : attributesOf(inside.substr(nameEnd))) {
            if (attribute == u"color") format.color = colorOf(value).value_or(format.color);
            if (attribute == u"size") format.size = sizeOf(value, format.size).value_or(format.size);
        }
        push(name, format);
    }
}

void HtmlTextReader::openParagraph(std::u16string_view attributes)
{
    if (m_breakPending || (!m_text.empty() && m_text.back() != u'\n')) {
        // Cleared first, or append would write the pending break as well and two would appear. The
        // break is written before the new format is pushed, so it carries the enclosing one.
        m_breakPending = false;
        append(u'\n');
    }
    TextFormat format = current();
    for (const auto& [attribute, value] : attributesOf(attributes))
        if (attribute == u"align") format.align = alignOf(value).value_or(format.align);
    push(u"p", format);
}

void HtmlTextReader::push(std::u16string tag, const TextFormat& format)
{
    if (m_open.size() >= MAX_OPEN_TAGS) return;
    m_open.push_back({std::move(tag), format});
}

// Closes the innermost open tag of that name and whatever was opened inside it; a tag that is not open
// closes nothing.
void HtmlTextReader::close(std::u16string_view tag)
{
    for (std::size_t i = m_open.size(); i-- > 0;) {
        if (m_open[i].tag != tag) continue;
        // With font, b and font open, closing b finds index 1 and leaves just the outer font.
        m_open.resize(i);
        // A paragraph dropped because an outer tag closed does not come through here as "p", so it
        // leaves no pending break.
        if (tag == u"p") m_breakPending = true;
        return;
    }
}

void HtmlTextReader::append(char16_t c)
{
    // The flag is cleared before the nested call runs, which stops append from calling itself
    // again.
    if (std::exchange(m_breakPending, false)) append(u'\n');
    const int index = static_cast<int>(m_text.size());
    m_text.push_back(c);
    const TextFormat& format = current();
    // Each call adds one unit, so the runs join without gaps and a change of format starts a new
    // one. Two base units and a bold one give the ranges 0 to 2 and 2 to 3, the end being
    // exclusive.
    if (!m_runs.empty() && m_runs.back().format == format) {
        m_runs.back().end = index + 1;
        return;
    }
    m_runs.push_back({index, index + 1, format});
}

void HtmlTextReader::appendCodePoint(char32_t c)
{
    if (c < 0x10000) {
        append(static_cast<char16_t>(c));
        return;
    }
    // A surrogate pair: U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits
    // 0xDE00. No tag can come between the two halves, so both fall in the same run.
    c -= 0x10000;
    append(static_cast<char16_t>(0xD800 + (c >> 10)));
    append(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

const TextFormat& HtmlTextReader::current() const
{
    // The reference may point into the stack, so it must not be kept across a push or close.
    return m_open.empty() ? m_base : m_open.back().format;
}

StyledText HtmlTextReader::result() &&
{
    // Base runs are dropped only now because append extends the last run. Had they been left out
    // earlier, bold text after a base stretch would have merged with the bold run before it and
    // covered the stretch between.
    std::erase_if(m_runs, [this](const TextFormatRange& run) { return run.format == m_base; });
    return {std::move(m_text), std::move(m_runs)};
}

}  // namespace qm
