/*
 * Feeds markup to a text field and checks the plain text it shows, the format of single characters
 * and the markup it writes back. The fields start from a default format with a distinctive size
 * and colour, so a look set by a tag stands apart from an untouched one. Content and format are
 * checked by tables of cases. The round-trip and line-break tests pass the output of htmlText() to
 * a second field and compare the two.
 */
#include "TextFixture.h"

#include <string>
#include <vector>

namespace qm {
namespace {

// Size 20 and colour 0x123456 are the values that the format table expects wherever a tag changed
// nothing. Changing them here means changing that table and the markup expected in
// WritesEveryParagraphAndRunInFull.
TextFormat baseFormat()
{
    TextFormat format;
    format.size = 20;
    format.color = 0x123456;
    return format;
}

TextFieldPtr htmlField(const std::string& markup)
{
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(baseFormat());
    field->setHtmlText(markup);
    return field;
}

std::string repeated(const std::string& part, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) result += part;
    return result;
}

struct TextCase {
    std::string markup;
    std::string text;
};

class HtmlTextContentTest : public ::testing::TestWithParam<TextCase> {};

// Tags go, entities become their characters, and whatever does not read as markup stays as text.
TEST_P(HtmlTextContentTest, ShowsTheTextTheMarkupHolds)
{
    const TextCase& c = GetParam();
    const auto field = htmlField(c.markup);
    EXPECT_EQ(field->text(), c.text);
    // Setting markup leaves the caret behind the last character of the resulting text, not of the
    // markup.
    EXPECT_EQ(field->caretIndex(), field->length());
}

// Paragraphs are parted by one newline, so an empty one between a and b gives two, while a <br>
// right before <p> adds no extra one. Numeric entities may be decimal or hex: 65, x42 and X43 give
// ABC. Zero, the surrogate 0xD800 and 1114112, one past the last code point 0x10FFFF, each turn
// into U+FFFD, the bytes EF BF BD. Unknown, wrongly cased or unended entities stay as typed. The
// long runs of < and the 20000 nested tags cover large and deep input.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlTextContentTest,
    ::testing::Values(
        TextCase{"plain words", "plain words"}, TextCase{"", ""},
        TextCase{"<b>Make</b> your <font color=\"#FFFFFF\" size=\"30\">avatar</font>", "Make your avatar"},
        TextCase{"one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        TextCase{"<p>first</p><p>second</p>", "first\nsecond"}, TextCase{"a<p>b</p>c", "a\nb\nc"},
        TextCase{"<p>a</p><p></p><p>b</p>", "a\n\nb"}, TextCase{"a<br><p>b</p>", "a\nb"},
        TextCase{"&amp; &lt;b&gt; &quot;hi&quot; &apos;x&apos;", "& <b> \"hi\" 'x'"},
        TextCase{"&#65;&#x42;&#X43;&#x1F600;", "ABC\xF0\x9F\x98\x80"},
        TextCase{"&#0;&#xD800;&#1114112;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"&nbsp; &AMP; &unknown; & &#; &#xZZ; &#12", "&nbsp; &AMP; &unknown; & &#; &#xZZ; &#12"},
        TextCase{"<i>kept</i> <u>text</u> <span class=\"a > b\">here</span>", "kept text here"},
        TextCase{"<!-- note --><?xml version=\"1.0\"?>shown", "shown"},
        TextCase{"a < b and c > d, 1<2", "a < b and c > d, 1<2"}, TextCase{"unfinished <b", "unfinished <b"},
        TextCase{"<font color=\"#FF0000>red</font>", "<font color=\"#FF0000>red"},
        TextCase{"</b>stray</font></p>", "stray"}, TextCase{"<b><font size=\"30\">never closed", "never closed"},
        TextCase{"< <> </> &", "< <>  &"}, TextCase{std::string(5000, '<') + "x", std::string(5000, '<') + "x"},
        TextCase{"caf\xC3\xA9 <b>\xE2\x9C\x93</b>", "caf\xC3\xA9 \xE2\x9C\x93"},
        TextCase{repeated("<b>", 20000) + "deep" + repeated("</i>", 20000) + repeated("</b>", 20000), "deep"}),
    TextFixture::row<TextCase>);

struct FormatCase {
    std::string markup;
    // Counts characters of the shown text, not of the markup. A line break takes one place, so in
    // c<br>d the d is at 2.
    int index;
    bool bold;
    double size;
    std::uint32_t color;
    TextFormatAlign align;
};

class HtmlTextFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Tags style the characters they hold over the field's default format; what a tag cannot read leaves that
// look as it was.
TEST_P(HtmlTextFormatTest, StylesTheCharactersInsideTheTags)
{
    const FormatCase& c = GetParam();
    const auto field = htmlField(c.markup);
    const TextFormat format = field->textFormatAt(c.index);
    EXPECT_EQ(format.bold, c.bold);
    EXPECT_EQ(format.size, c.size);
    EXPECT_EQ(format.color, c.color);
    EXPECT_EQ(format.align, c.align);
    EXPECT_EQ(format.font, baseFormat().font);
}

constexpr auto LEFT = TextFormatAlign::Left;
constexpr std::uint32_t BASE = 0x123456;

// Signed sizes are relative to the default of 20: +5 gives 25 and -4.5 gives 15.5. With -25 the
// result would be -5, so the size stays 20. A colour name or a five-digit colour is not read
// either. When tags overlap, as in <b><font size="30">c</b>d</font>, closing the outer tag also
// ends the inner one, so d is back at size 20 and not bold.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlTextFormatTest,
    ::testing::Values(
        FormatCase{"<b>B</b>n", 0, true, 20, BASE, LEFT}, FormatCase{"<b>B</b>n", 1, false, 20, BASE, LEFT},
        FormatCase{"<font color=\"#FF8000\">c</font>", 0, false, 20, 0xFF8000, LEFT},
        FormatCase{"<FONT COLOR='#00ff00' SIZE=30>c</FONT>", 0, false, 30, 0x00FF00, LEFT},
        FormatCase{"<font size=\"+5\">c</font>", 0, false, 25, BASE, LEFT},
        FormatCase{"<font size=\"-4.5\">c</font>", 0, false, 15.5, BASE, LEFT},
        FormatCase{"<font size=\"-25\" color=\"red\">c</font>", 0, false, 20, BASE, LEFT},
        FormatCase{"<font size=\"big\" color=\"#12345\">c</font>", 0, false, 20, BASE, LEFT},
        FormatCase{"<font size=\"30\"><font color=\"#0000FF\">c</font>d</font>e", 0, false, 30, 0x0000FF, LEFT},
        FormatCase{"<font size=\"30\"><font color=\"#0000FF\">c</font>d</font>e", 1, false, 30, BASE, LEFT},
        FormatCase{"<font size=\"30\"><font color=\"#0000FF\">c</font>d</font>e", 2, false, 20, BASE, LEFT},
        FormatCase{"<b><font color=\"#FF0000\">c</font></b>", 0, true, 20, 0xFF0000, LEFT},
        FormatCase{"<b><font size=\"30\">c</b>d</font>", 1, false, 20, BASE, LEFT},
        FormatCase{"<p align=\"center\">c<br>d</p>", 2, false, 20, BASE, TextFormatAlign::Center},
        FormatCase{"<P ALIGN=right>c</P>", 0, false, 20, BASE, TextFormatAlign::Right},
        FormatCase{"<p align=\"justify\">c</p>", 0, false, 20, BASE, LEFT},
        FormatCase{"<p align=\"center\">c</p>d", 2, false, 20, BASE, LEFT}),
    TextFixture::row<FormatCase>);

class HtmlTextRoundTripTest : public ::testing::TestWithParam<std::string> {};

// What htmlText writes reads back to the same text with the same look, character by character.
TEST_P(HtmlTextRoundTripTest, WrittenMarkupReadsBackTheSame)
{
    const auto first = htmlField(GetParam());
    const auto second = htmlField(first->htmlText());
    // Stops here on a mismatch, because the loop below uses the same index for both fields.
    ASSERT_EQ(second->text(), first->text());
    for (int i = 0; i < first->length(); ++i) {
        // A newline is written as a paragraph boundary and carries no run of its own, so its look
        // is not compared. Indexing text() by byte matches the character index because the cases
        // are plain ASCII.
        if (first->text()[static_cast<std::size_t>(i)] == '\n') continue;
        EXPECT_EQ(second->textFormatAt(i), first->textFormatAt(i)) << "at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlTextRoundTripTest,
                         ::testing::Values("plain", "<b>Make</b> your <font color=\"#FFFFFF\" size=\"30\">avatar</font>",
                                           "<p align=\"center\">one<br>two</p><p align=\"right\"><b>three</b></p>",
                                           "&lt;b&gt; &amp; &quot;x&quot;\n\nafter a gap\n",
                                           "<font size=\"12.5\">small</font><font size=\"+10\"><b>big</b></font>"),
                         TextFixture::row<std::string>);

// The fixed width of 300 leaves free space beside a short line. Without it, alignment would have
// no visible effect to measure.
TextFieldPtr boxed(const std::string& text)
{
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(baseFormat());
    field->setWidth(300);
    field->setText(text);
    return field;
}

class LineBreakTest : public ::testing::TestWithParam<std::string> {};

// CR, LF and CR LF each end one paragraph: on screen, in the markup written and in the markup read, so a
// paragraph keeps its own alignment through a round trip.
TEST_P(LineBreakTest, EveryLineBreakEndsOneParagraph)
{
    const std::string& lineBreak = GetParam();
    const auto field = boxed("left" + lineBreak + "centre");
    TextFormat centred = baseFormat();
    centred.align = TextFormatAlign::Center;
    // "left" takes 4 characters, so the second paragraph starts at 5 after \n or \r and at 6 after
    // \r\n.
    const int second = 4 + static_cast<int>(lineBreak.size());
    field->setTextFormat(centred, second, field->length());
    ASSERT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->getLineOffset(1), second);
    const double centreX = field->getLineMetrics(1).x;
    // A left-aligned line would start near 0, so an offset above 100 shows that the centring took
    // hold.
    EXPECT_GT(centreX, 100);

    const auto copy = boxed("");
    copy->setHtmlText(field->htmlText());
    // Writing and reading the markup turns any of the three breaks into \n, so here the second
    // paragraph starts at 5 in each case.
    EXPECT_EQ(copy->text(), "left\ncentre");
    ASSERT_EQ(copy->numLines(), 2);
    EXPECT_EQ(copy->textFormatAt(5).align, TextFormatAlign::Center);
    // Compared exactly, since both fields lay out the same words in the same format and width.
    EXPECT_EQ(copy->getLineMetrics(1).x, centreX);

    // A raw break inside a paragraph splits it just as <br> does.
    const auto read = htmlField("<p align=\"right\">one" + lineBreak + "two</p>");
    EXPECT_EQ(read->text(), "one\ntwo");
    EXPECT_EQ(read->numLines(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, LineBreakTest, ::testing::Values("\n", "\r", "\r\n"), TextFixture::row<std::string>);

TEST(HtmlText, WritesEveryParagraphAndRunInFull)
{
    const auto field = htmlField("<p align=\"center\">a<b>&lt;</b></p>z");
    // Size, colour and alignment are written out even where they equal the default. The change to
    // bold starts a new font run, the < is escaped again, and the z after the closing tag gets a
    // paragraph of its own with left alignment.
    EXPECT_EQ(field->htmlText(),
              "<p align=\"center\"><font size=\"20\" color=\"#123456\">a</font>"
              "<font size=\"20\" color=\"#123456\"><b>&lt;</b></font></p>"
              "<p align=\"left\"><font size=\"20\" color=\"#123456\">z</font></p>");
    EXPECT_EQ(htmlField("")->htmlText(), "");
}

TEST(HtmlText, PlainTextAfterMarkupDropsItsLooks)
{
    const auto field = htmlField("<b><font size=\"30\">bold</font></b>");
    // setText() takes its argument literally, so the tags appear as characters, and the bold size
    // 30 look of the earlier markup is gone.
    field->setText("<b>plain</b>");
    EXPECT_EQ(field->text(), "<b>plain</b>");
    EXPECT_EQ(field->textFormatAt(0), baseFormat());
}

}  // namespace
}  // namespace qm
