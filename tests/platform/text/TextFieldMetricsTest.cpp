/*
 * Lays text out in fields and checks the sizes, line breaks, positions and formats that come back.
 * Expected sizes follow from the face's line height per pixel of font size, or from a second field
 * laid out for comparison, so few glyph widths are written down as numbers. The field helper sizes
 * the box to the text unless a test passes None, and the box is then the text plus a gutter on
 * both sides. Setters are followed directly by reads, so a field must bring its layout up to date
 * by itself.
 */
#include "TextFixture.h"

#include <cmath>

namespace qm {
namespace {

using TextFieldMetricsTest = TextFixture;

// Qt keeps metrics in 1/64 pixel.
constexpr double METRIC_TOLERANCE = 0.05;

struct HeightCase {
    std::string text;
    double size;
    double leading;
    int lines;
};

class TextHeightTest : public TextFixture, public ::testing::WithParamInterface<HeightCase> {};

// One line is the face's ascent plus descent; leading comes only between lines, and may pull them together.
TEST_P(TextHeightTest, LinesStackWithLeadingBetweenThem)
{
    const HeightCase& c = GetParam();
    // The second argument of format() is the letter spacing, kept at 0 so that leading is the only
    // extra.
    const auto f = field(c.text, format(c.size, 0, c.leading));
    const double lineHeight = LINE_HEIGHT_PER_PIXEL * c.size;
    EXPECT_EQ(f->numLines(), c.lines);
    // There is one leading fewer than there are lines. Three lines at size 20 with leading -2 are
    // three line heights minus 4.
    EXPECT_NEAR(f->textHeight(), c.lines * lineHeight + (c.lines - 1) * c.leading, METRIC_TOLERANCE);
    EXPECT_NEAR(f->height(), f->textHeight() + 2 * TextField::GUTTER, METRIC_TOLERANCE);
}

// CR LF counts as a single break, so the text with all three kinds of break has four lines. A
// break at the end opens one more, empty line, which adds its height and a leading.
INSTANTIATE_TEST_SUITE_P(Table, TextHeightTest,
                         ::testing::Values(HeightCase{"Quillmoor", 20, 2, 1}, HeightCase{"Quillmoor", 25, 2, 1},
                                           HeightCase{"Quillmoor", 39, 0, 1}, HeightCase{"one\ntwo", 20, 2, 2},
                                           HeightCase{"one\ntwo\nthree", 20, -2, 3},
                                           HeightCase{"one\r\ntwo\rthree\nfour", 30, -10, 4},
                                           HeightCase{"one\n\nthree", 20, 0, 3}, HeightCase{"ends\n", 20, 4, 2}),
                         TextFixture::row<HeightCase>);

TEST_F(TextFieldMetricsTest, EmptyTextMeasuresNothingButAnAutoSizedBoxKeepsOneLine)
{
    const auto f = field("", format(20));
    EXPECT_EQ(f->textWidth(), 0);
    EXPECT_EQ(f->textHeight(), 0);
    EXPECT_NEAR(f->width(), 2 * TextField::GUTTER, METRIC_TOLERANCE);
    // textHeight() is 0 for empty text, yet the box stays one line high and does not collapse to
    // the gutters.
    EXPECT_NEAR(f->height(), LINE_HEIGHT_PER_PIXEL * 20 + 2 * TextField::GUTTER, METRIC_TOLERANCE);
}

TEST_F(TextFieldMetricsTest, AutoSizedBoxIsTheTextPlusTheGutter)
{
    const auto f = field("Quillmoor", format(25));
    EXPECT_GT(f->textWidth(), 50);
    // The 4 is the gutter of 2 pixels on both sides.
    EXPECT_NEAR(f->width(), f->textWidth() + 4, 1e-9);
    EXPECT_NEAR(f->height(), f->textHeight() + 4, 1e-9);
}

TEST_F(TextFieldMetricsTest, TheWidestLineIsTheTextWidth)
{
    const auto shortLine = field("ab", format(20));
    const auto longLine = field("abcdef", format(20));
    const auto both = field("ab\nabcdef\nabc", format(20));
    EXPECT_NEAR(both->textWidth(), longLine->textWidth(), METRIC_TOLERANCE);
    // A short line keeps its own width in its metrics even though textWidth() reports the widest
    // one.
    EXPECT_NEAR(both->getLineMetrics(0).width, shortLine->textWidth(), METRIC_TOLERANCE);
}

struct SpacingCase {
    std::string text;
    double letterSpacing;
};

class LetterSpacingTest : public TextFixture, public ::testing::WithParamInterface<SpacingCase> {};

// Every character is followed by the spacing, so the width changes by characters x spacing.
TEST_P(LetterSpacingTest, SpacingChangesTheWidthPerCharacter)
{
    const SpacingCase& c = GetParam();
    const auto plain = field(c.text, format(25));
    const auto spaced = field(c.text, format(25, c.letterSpacing));
    // size() counts bytes, which equals the number of characters because the table is plain ASCII.
    const double characters = static_cast<double>(c.text.size());
    // The last character gets its spacing too. "Quillmoor" has 9 characters, so at -1.5 it narrows
    // by 13.5, and the single "I" narrows by 1.5.
    EXPECT_NEAR(spaced->textWidth() - plain->textWidth(), characters * c.letterSpacing, METRIC_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Table, LetterSpacingTest,
                         ::testing::Values(SpacingCase{"Quillmoor", -1.5}, SpacingCase{"Quillmoor", 2},
                                           SpacingCase{"AVATAR", -1.5}, SpacingCase{"I", -1.5},
                                           SpacingCase{"wide text", 0.5}),
                         TextFixture::row<SpacingCase>);

TEST_F(TextFieldMetricsTest, KerningPullsPairsTogetherOnlyWhenAsked)
{
    TextFormat kerned = format(40);
    kerned.kerning = true;
    const auto without = field("AVAVAV", format(40));
    const auto with = field("AVAVAV", kerned);
    // Asks for more than a whole pixel of difference, well above the metric tolerance.
    EXPECT_LT(with->textWidth(), without->textWidth() - 1);
}

struct WrapCase {
    std::string text;
    std::string fitting;
    std::vector<std::string> lines;
};

class WordWrapTest : public TextFixture, public ::testing::WithParamInterface<WrapCase> {};

// The box is made just wide enough for `fitting` (plus the gutters): that much stays on the first line.
TEST_P(WordWrapTest, WrapsAtWordsInsideTheGutters)
{
    const WrapCase& c = GetParam();
    auto f = field(c.text, format(20), TextFieldAutoSize::None);
    f->setWordWrap(true);
    // The extra half pixel keeps rounding in the measured width from pushing the last fitting word
    // to the next line.
    f->setWidth(field(c.fitting, format(20))->textWidth() + 2 * TextField::GUTTER + 0.5);
    // Stops on a wrong count, since the loop indexes the expected lines by the field's line
    // number.
    ASSERT_EQ(f->numLines(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < f->numLines(); ++i) EXPECT_EQ(f->getLineText(i), c.lines[i]) << "line " << i;
}

// The blank at a wrap stays with the line it ends but does not count against the width: "one two "
// fits in a box made for "one two". A line break in the text is not part of the line's text, and a
// new line begins there even if more would fit.
INSTANTIATE_TEST_SUITE_P(
    Table, WordWrapTest,
    ::testing::Values(WrapCase{"one two three four", "one two", {"one two ", "three ", "four"}},
                      WrapCase{"one two three four", "one two three four", {"one two three four"}},
                      WrapCase{"one two three four", "three", {"one ", "two ", "three ", "four"}},
                      WrapCase{"one two\nthree four", "one two three", {"one two", "three four"}}),
    TextFixture::row<WrapCase>);

TEST_F(TextFieldMetricsTest, AWordLongerThanTheBoxBreaksAnywhere)
{
    const std::string word = "Supercalifragilistic";
    auto f = field(word, format(20), TextFieldAutoSize::None);
    f->setWordWrap(true);
    f->setWidth(60);
    EXPECT_GT(f->numLines(), 2);
    std::string joined;
    for (int i = 0; i < f->numLines(); ++i) {
        // 56 is the box width of 60 less the two gutters.
        EXPECT_LE(f->getLineMetrics(i).width, 56 + METRIC_TOLERANCE);
        joined += f->getLineText(i);
    }
    // Joining the lines must give back the word, so breaking inside it neither loses a character
    // nor adds a hyphen.
    EXPECT_EQ(joined, word);
}

TEST_F(TextFieldMetricsTest, WrappingLinesNeverPassTheBox)
{
    auto f = field("The quick brown fox jumps over the lazy dog again and again", format(20), TextFieldAutoSize::None);
    f->setWordWrap(true);
    f->setWidth(120);
    EXPECT_GT(f->numLines(), 3);
    for (int i = 0; i < f->numLines(); ++i) EXPECT_LE(f->getLineMetrics(i).width, 116 + METRIC_TOLERANCE);
    // Wrapping fits the text to the box and leaves the box width alone.
    EXPECT_EQ(f->width(), 120);
}

TEST_F(TextFieldMetricsTest, WithoutWordWrapALongLineStaysOneLine)
{
    auto f = field("The quick brown fox jumps over the lazy dog", format(20), TextFieldAutoSize::None);
    f->setWidth(60);
    EXPECT_EQ(f->numLines(), 1);
    // The text is wider than its box here. The width set on the field does not limit what
    // textWidth() reports.
    EXPECT_GT(f->textWidth(), 60);
}

struct AlignCase {
    TextFormatAlign align;
    // The part of the free space that lies to the left of a line: none for left, half for centre,
    // all of it for right.
    double share;
};

class AlignmentTest : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, LinesSitInsideTheBoxByTheirAlignment)
{
    TextFormat aligned = format(20);
    aligned.align = GetParam().align;
    auto f = field("short\nmuch longer line", aligned, TextFieldAutoSize::None);
    f->setWidth(300);
    for (int i = 0; i < 2; ++i) {
        const TextLineMetrics line = f->getLineMetrics(i);
        EXPECT_NEAR(line.x, (296 - line.width) * GetParam().share, METRIC_TOLERANCE) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AlignmentTest,
                         ::testing::Values(AlignCase{TextFormatAlign::Left, 0}, AlignCase{TextFormatAlign::Center, 0.5},
                                           AlignCase{TextFormatAlign::Right, 1}),
                         TextFixture::row<AlignCase>);

struct AnchorCase {
    TextFieldAutoSize autoSize;
    // Where the fixed point lies across the width, from 0 at the left edge to 1 at the right.
    double share;
};

class AutoSizeAnchorTest : public TextFixture, public ::testing::WithParamInterface<AnchorCase> {};

// Left keeps the left edge, centre the centre, right the right edge, also under a scale.
TEST_P(AutoSizeAnchorTest, TheAnchorStaysWhenTheTextChanges)
{
    for (const double scale : {1.0, 2.0}) {
        auto f = field("Hi", format(20), GetParam().autoSize);
        f->setScale(scale);
        f->setPosition(100, 40);
        // For a centred field of width w at x = 100 the anchor is 100 + w / 2. When the text grows
        // by d, x has to move left by d / 2 to hold it. At scale 2 the same must hold for the
        // scaled width.
        const double anchor = f->x() + f->width() * GetParam().share;
        f->setText("A much longer name");
        EXPECT_NEAR(f->x() + f->width() * GetParam().share, anchor, 1e-9) << "scale " << scale;
        // Emptying the field shrinks the box, so the anchor is checked in both directions.
        f->setText("");
        EXPECT_NEAR(f->x() + f->width() * GetParam().share, anchor, 1e-9) << "scale " << scale;
        EXPECT_EQ(f->y(), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AutoSizeAnchorTest,
                         ::testing::Values(AnchorCase{TextFieldAutoSize::Left, 0},
                                           AnchorCase{TextFieldAutoSize::Center, 0.5},
                                           AnchorCase{TextFieldAutoSize::Right, 1}),
                         TextFixture::row<AnchorCase>);

TEST_F(TextFieldMetricsTest, WithoutAutoSizeWidthAndHeightSetTheBox)
{
    auto f = field("Quillmoor", format(20), TextFieldAutoSize::None);
    f->setWidth(250);
    f->setHeight(60);
    f->setText("Other text");
    EXPECT_EQ(f->width(), 250);
    EXPECT_EQ(f->height(), 60);
    // Setting the width and height resizes the box itself and must not stretch the text by
    // changing the scale.
    EXPECT_EQ(f->scaleX(), 1);
    EXPECT_EQ(f->scaleY(), 1);
    EXPECT_EQ(f->x(), 0);
}

TEST_F(TextFieldMetricsTest, AWrappingAutoSizedFieldKeepsItsWidthAndGrowsDown)
{
    auto f = field("", format(20), TextFieldAutoSize::Center);
    f->setWordWrap(true);
    f->setWidth(150);
    f->setPosition(10, 10);
    f->setText("A message long enough to need a few lines in the box");
    // The field keeps the width it was given while wrapping, so even with centre sizing there is
    // no change in width to make up for and x stays at 10.
    EXPECT_EQ(f->width(), 150);
    EXPECT_EQ(f->x(), 10);
    EXPECT_GT(f->numLines(), 2);
    EXPECT_NEAR(f->height(), f->textHeight() + 4, 1e-9);
}

TEST_F(TextFieldMetricsTest, ARangeFormatChangesOnlyItsCharacters)
{
    auto f = field("small BIG small", format(20));
    const double before = f->textHeight();
    // The range is 6 up to but not including 9, exactly "BIG". Indexes 5 and 9 are the blanks on
    // either side and must keep size 20.
    f->setTextFormat(format(40), 6, 9);
    EXPECT_EQ(f->textFormatAt(5).size, 20);
    EXPECT_EQ(f->textFormatAt(6).size, 40);
    EXPECT_EQ(f->textFormatAt(9).size, 20);
    // A line is as tall as its largest character, so the three letters at size 40 set the height.
    EXPECT_NEAR(f->textHeight(), LINE_HEIGHT_PER_PIXEL * 40, METRIC_TOLERANCE);
    EXPECT_GT(f->textHeight(), before);
    f->setText("reset");
    // New text drops range formats and starts again from the default.
    EXPECT_EQ(f->textFormatAt(1).size, 20);
}

TEST_F(TextFieldMetricsTest, EditsMoveRangeFormatsWithTheirText)
{
    auto f = field("aaBBcc", format(20));
    f->setTextFormat(format(30), 2, 4);
    // One character gives way to three, so what follows moves by 2 and the size 30 range goes from
    // 2..4 to 4..6.
    f->replaceText(0, 1, "xyz");
    EXPECT_EQ(f->text(), "xyzaBBcc");
    EXPECT_EQ(f->textFormatAt(3).size, 20);
    EXPECT_EQ(f->textFormatAt(4).size, 30);
    EXPECT_EQ(f->textFormatAt(5).size, 30);
    EXPECT_EQ(f->textFormatAt(6).size, 20);
    // Typing right after the range continues it.
    f->replaceText(6, 6, "B");
    EXPECT_EQ(f->textFormatAt(6).size, 30);
}

TEST_F(TextFieldMetricsTest, EveryChangeAsksForARedraw)
{
    auto f = field("text", format(20));
    // All changes run on the same field and build on one another. setWidth() comes after
    // setWordWrap(), which lets an auto-sized field keep a width of its own. The border is not
    // switched on here, and its colour still has to ask for a redraw.
    const std::vector<std::function<void(TextField&)>> changes = {
        [](TextField& t) { t.setText("other"); },
        [](TextField& t) { t.setTextColor(0xFF0000); },
        [&](TextField& t) { t.setDefaultTextFormat(format(30)); },
        [](TextField& t) { t.setWordWrap(true); },
        [](TextField& t) { t.setDisplayAsPassword(true); },
        [](TextField& t) { t.setBackground(true); },
        [](TextField& t) { t.setBorderColor(0x00FF00); },
        [](TextField& t) { t.setSelection(0, 2); },
        [](TextField& t) { t.setWidth(20); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Clears the dirty flag before the next change. Without this, one change that marks the
        // field would hide a later one that does not.
        f->markRendered();
        changes[i](*f);
        EXPECT_TRUE(f->isRenderDirty()) << "change " << i;
    }
}

}  // namespace
}  // namespace qm
