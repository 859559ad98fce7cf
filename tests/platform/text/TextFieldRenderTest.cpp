/*
 * Draws text fields onto transparent bitmaps and checks the pixels: colours, outline, spacing,
 * clipping and box fill. Each test builds a field with the fixture's helpers, renders it, then
 * finds the ink by its alpha and compares positions or exact ARGB values. The bitmaps start at
 * zero, so a pixel with alpha above 0 was drawn by the field or its filters. Where glyph edges can
 * vary, the checks compare two renders or allow a tolerance.
 */
#include "TextFixture.h"

#include "platform/display/ColorTransform.h"
#include "platform/display/GlowFilter.h"
#include "platform/text/TextFieldType.h"

namespace qm {
namespace {

class TextFieldRenderTest : public TextFixture {
protected:
    TextFormat white(double size, double letterSpacing = 0) const
    {
        TextFormat result = format(size, letterSpacing);
        result.color = 0xFFFFFF;
        return result;
    }

    // The middle row of the drawn ink and the first column drawn at full alpha on it.
    static std::pair<int, int> solidPointOnMiddleRow(const BitmapData& bitmap)
    {
        // A row halfway down the ink crosses the letters' stems, and asking for full alpha skips
        // their anti-aliased edges. If the row has no opaque pixel the column is -1, which callers
        // must rule out before reading there.
        const auto [top, bottom] = inkRows(bitmap);
        const int row = (top + bottom) / 2;
        for (int x = 0; x < bitmap.width(); ++x) {
            if (alphaAt(bitmap, x, row) == 255) return {x, row};
        }
        return {-1, row};
    }

    // Faint edge pixels count as ink here, so the result can lie left of the solid point on the
    // same row; -1 means an empty row.
    static int firstInkOnRow(const BitmapData& bitmap, int row)
    {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (alphaAt(bitmap, x, row) > 0) return x;
        }
        return -1;
    }
};

// A tall input box shows its one line in the middle; other fields keep their text at the top.
TEST_F(TextFieldRenderTest, AnInputFieldCentresItsLineInATallBox)
{
    constexpr int BOX = 60;
    const auto drawnAs = [this](TextFieldType type) {
        auto box = field("Ill", format(16), TextFieldAutoSize::None);
        box->setType(type);
        box->setWidth(80);
        box->setHeight(BOX);
        return inkRows(*render(box, 80, BOX));
    };
    const auto [inputTop, inputBottom] = drawnAs(TextFieldType::Input);
    // For a 60-pixel box the middle of the ink may lie from 26 to 34, as the letters need not fill
    // their line evenly.
    EXPECT_NEAR((inputTop + inputBottom) / 2.0, BOX / 2.0, 4);
    const auto [plainTop, plainBottom] = drawnAs(TextFieldType::Dynamic);
    EXPECT_LT(plainBottom, BOX / 2);
    EXPECT_EQ(inputBottom - inputTop, plainBottom - plainTop);
}

// The face has no emoji: the system's colour emoji face draws it, so the field shows colours besides the text's
// black, not the face's empty box.
TEST_F(TextFieldRenderTest, ACharacterTheFaceLacksIsDrawnByAFaceThatHasIt)
{
    const auto drawn = render(field("\xF0\x9F\x98\x80", format(30)), 60, 60);
    bool coloured = false;
    for (int y = 0; y < drawn->height() && !coloured; ++y) {
        for (int x = 0; x < drawn->width() && !coloured; ++x) {
            const std::uint32_t pixel = drawn->getPixel32(x, y);
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            // Black has equal red and blue, a difference of 0, so an opaque pixel whose red
            // exceeds its blue by more than 100 comes from a coloured glyph.
            coloured = (pixel >> 24) == 0xFF && red - blue > 100;
        }
    }
    EXPECT_TRUE(coloured);
}

// The look of every title: white glyphs at letter spacing -1.5 inside a hard black outline.
TEST_F(TextFieldRenderTest, TightWhiteTextTakesAHardBlackOutline)
{
    const auto plain = render(field("Ill", white(30, -1.5)), 80, 50);
    auto outlined = field("Ill", white(30, -1.5));
    outlined->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 255, 1)});
    const auto glowing = render(outlined, 80, 50);

    const auto [solidX, row] = solidPointOnMiddleRow(*plain);
    ASSERT_GE(solidX, 0);
    EXPECT_EQ(glowing->getPixel32(solidX, row), 0xFFFFFFFFu);
    const int edge = firstInkOnRow(*plain, row);
    // Column edge - 4 is read below, so the edge must be at column 4 or later to stay inside the
    // bitmap.
    ASSERT_GT(edge, 3);
    EXPECT_EQ(glowing->getPixel32(edge - 1, row), 0xFF000000u);
    EXPECT_EQ(alphaAt(*glowing, edge - 4, row), 0);

    const auto [plainLeft, plainRight] = inkColumns(*plain);
    const auto [glowLeft, glowRight] = inkColumns(*glowing);
    EXPECT_EQ(plainLeft - glowLeft, 1);
    EXPECT_EQ(glowRight - plainRight, 1);
}

TEST_F(TextFieldRenderTest, NegativeLetterSpacingDrawsTheLettersCloser)
{
    const auto normal = render(field("IIIII", white(30)), 120, 50);
    const auto tight = render(field("IIIII", white(30, -1.5)), 120, 50);
    const auto [normalLeft, normalRight] = inkColumns(*normal);
    const auto [tightLeft, tightRight] = inkColumns(*tight);
    EXPECT_EQ(tightLeft, normalLeft);
    // Four gaps, each 1.5 pixels narrower; anti-aliasing may round the last edge either way.
    EXPECT_NEAR((normalRight - normalLeft) - (tightRight - tightLeft), 6, 1);
}

TEST_F(TextFieldRenderTest, NegativeLeadingDrawsTheLinesCloser)
{
    const auto normal = render(field("I\nI", white(30)), 40, 120);
    auto pulled = field("I\nI", format(30, 0, -10));
    pulled->setTextColor(0xFFFFFF);
    const auto overlapping = render(pulled, 40, 120);
    EXPECT_EQ(inkRows(*overlapping).first, inkRows(*normal).first);
    // Two lines have one gap, so a leading of -10 lifts the second line, and with it the bottom of
    // the ink, by exactly 10 while the first line stays put.
    EXPECT_EQ(inkRows(*normal).second - inkRows(*overlapping).second, 10);
}

TEST_F(TextFieldRenderTest, GlyphsTakeTheFormatColourAndTheColourTransform)
{
    TextFormat red = format(40);
    red.color = 0xCC0000;
    auto f = field("I", red);
    const auto [x, y] = solidPointOnMiddleRow(*render(f, 40, 60));
    ASSERT_GE(x, 0);
    EXPECT_EQ(render(f, 40, 60)->getPixel32(x, y), 0xFFCC0000u);
    // The tint replaces the format's red and does not mix with it; the pixel stays opaque.
    f->setColorTransform(ColorTransform::tint(0x373736));
    EXPECT_EQ(render(f, 40, 60)->getPixel32(x, y), 0xFF373736u);
}

TEST_F(TextFieldRenderTest, APasswordShowsOneBulletPerCharacter)
{
    auto secret = field("abc", format(20));
    secret->setDisplayAsPassword(true);
    EXPECT_EQ(secret->text(), "abc");
    EXPECT_TRUE(samePixels(*render(secret, 60, 40), *render(field("\u2022\u2022\u2022", format(20)), 60, 40)));
}

TEST_F(TextFieldRenderTest, TextIsClippedToTheBox)
{
    auto f = field("A line far wider than its box", format(20), TextFieldAutoSize::None);
    f->setWidth(40);
    f->setHeight(30);
    // The bitmap is far wider than the 40-pixel box, so overflowing text would show. The last ink
    // must fall in columns 31 to 39: near the box's right edge, not past it.
    const auto drawn = render(f, 200, 40);
    EXPECT_GT(inkColumns(*drawn).second, 30);
    EXPECT_LT(inkColumns(*drawn).second, 40);
}

TEST_F(TextFieldRenderTest, BackgroundAndBorderFillTheBox)
{
    // Without text, only fill and frame are drawn. The box covers columns 0 to 19 and rows 0 to 9;
    // the border lies inside it at both corners, and column 20 is already transparent.
    auto f = field("", format(20), TextFieldAutoSize::None);
    f->setWidth(20);
    f->setHeight(10);
    f->setBackground(true);
    f->setBackgroundColor(0x3366CC);
    f->setBorder(true);
    f->setBorderColor(0xFF0000);
    const auto drawn = render(f, 30, 20);
    EXPECT_EQ(drawn->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(drawn->getPixel32(19, 9), 0xFFFF0000u);
    EXPECT_EQ(drawn->getPixel32(10, 5), 0xFF3366CCu);
    EXPECT_EQ(drawn->getPixel32(20, 5), 0u);
}

}  // namespace
}  // namespace qm
