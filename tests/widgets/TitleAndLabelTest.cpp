/*
 * Checks two text widgets that place themselves around their origin. CategoryTitle draws its text
 * into a bitmap that appears one frame after setText, so its tests advance a frame before they
 * look at it. CharacterItemLabel keeps a live text field that can be measured straight after
 * setTitle or setText. The title may sit on half pixels, while the label is moved to whole ones.
 */
#include "platform/display/GlowFilter.h"
#include "widgets/CategoryTitle.h"
#include "widgets/CharacterItemLabel.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>


namespace qm {
namespace {

class TitleAndLabelTest : public WidgetFixture {};

TEST_F(TitleAndLabelTest, TitleShowsNothingInItsFrameAndItsCentredBitmapInTheNext)
{
    const auto title = addToStage(std::make_shared<CategoryTitle>(), 495, 60);
    title->setText("HAIR");
    // Setting the text adds no child yet; the bitmap comes with the next frame, and code that
    // measures the title has to wait for it.
    EXPECT_EQ(title->numChildren(), 0);
    harness().advanceFrames(1);
    ASSERT_EQ(title->numChildren(), 1);
    const Bitmap& shown = *title->bitmap();
    // The division is by 2.0, so an odd width keeps its half: a bitmap 61 wide sits at -30.5.
    EXPECT_EQ(shown.x(), -shown.bitmapData()->width() / 2.0);
    EXPECT_EQ(shown.y(), -shown.bitmapData()->height() / 2.0);
    EXPECT_GT(shown.bitmapData()->width(), 60);
}

TEST_F(TitleAndLabelTest, TitleCarriesTheHardBlackOutline)
{
    const auto title = addToStage(std::make_shared<CategoryTitle>());
    title->setText("SHIRTS");
    ASSERT_EQ(title->filters().size(), 1u);
    const auto* glow = dynamic_cast<const GlowFilter*>(title->filters().front().get());
    // The cast gives null for a filter of another type, so this has to stop the test before the
    // values are read.
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color(), 0u);
    EXPECT_EQ(glow->strength(), 255);
    EXPECT_EQ(glow->blurX(), 2);
    EXPECT_EQ(glow->blurY(), 2);
}

TEST_F(TitleAndLabelTest, SecondTitleTextReplacesTheFirstOnTheNextFrame)
{
    const auto title = addToStage(std::make_shared<CategoryTitle>());
    title->setText("HATS");
    harness().advanceFrames(1);
    // The width is copied as a number because the next text brings a new bitmap; the child count
    // below shows that the old one has gone.
    const int shortWidth = title->bitmap()->bitmapData()->width();
    title->setText("ACCESSORIES");
    harness().advanceFrames(1);
    EXPECT_EQ(title->numChildren(), 1);
    EXPECT_GT(title->bitmap()->bitmapData()->width(), shortWidth);
}

TEST_F(TitleAndLabelTest, LabelHasTheHighlightLookAndTakesNoPointer)
{
    const auto label = addToStage(std::make_shared<CharacterItemLabel>(), 300, 400);
    label->setTitle("BLUE HOODIE");
    const TextField& field = *label->labelText();
    EXPECT_EQ(field.textColor(), 0xFFCC00u);
    EXPECT_EQ(field.defaultTextFormat().size, 20);
    const auto* glow = dynamic_cast<const GlowFilter*>(field.filters().at(0).get());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->strength(), 16);
    EXPECT_FALSE(label->mouseEnabled());
}

// The field's left edge is minus half its width and its top minus half its height, each rounded down
// after dropping the fraction: a 9-pixel field sits at -5, an 8.95-pixel one at -4 (not -5). Every field
// of the 20-pixel face is 31.23 high: -15.5, rounded down, -16.
struct CentringCase {
    const char* title;
    double fieldWidth;
    double left;
};

// Width 123.67 loses its fraction to become 123, half of that is 61.5, and -61.5 rounded down is
// -62. The case of 8.95 is the one that tells the order of the steps: without dropping the
// fraction first, -4.475 would round down to -5.
class LabelCentringTest : public TitleAndLabelTest, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(LabelCentringTest, LabelIsCentredOnItsOriginInWholePixels)
{
    const auto label = addToStage(std::make_shared<CharacterItemLabel>(), 300, 400);
    label->setTitle(GetParam().title);
    const TextField& field = *label->labelText();
    ASSERT_NEAR(field.width(), GetParam().fieldWidth, 0.01) << "the case is about a field of this width";
    ASSERT_NEAR(field.height(), 31.23, 0.01);
    EXPECT_EQ(field.x(), GetParam().left);
    EXPECT_EQ(field.y(), -16);
}

INSTANTIATE_TEST_SUITE_P(Widths, LabelCentringTest,
                         ::testing::Values(CentringCase{"", 4, -2},  // the gutter alone
                                           CentringCase{"i", 9, -5}, CentringCase{"l", 8.95, -4},
                                           CentringCase{"BLUE HOODIE", 123.67, -62}));

TEST_F(TitleAndLabelTest, LongerTextStaysCentredOnTheSamePointAndEmptyTextShowsNothing)
{
    const auto label = addToStage(std::make_shared<CharacterItemLabel>(), 300, 400);
    label->setTitle("");
    // The reference is taken once and read after each setText, so the label has to go on using the
    // same field.
    const TextField& field = *label->labelText();
    const double centre = field.x() + field.width() / 2;
    label->setText("A VERY LONG ITEM NAME");
    // Rounding to whole pixels moves the field's centre by at most half a pixel from the origin: a
    // width of 9 at -5 has its centre at -0.5, a width of 4 at -2 has it at 0.
    EXPECT_NEAR(field.x() + field.width() / 2, centre, 0.5);
    EXPECT_GT(field.width(), 150);
    label->setText("");
    EXPECT_NEAR(field.x() + field.width() / 2, centre, 0.5);
    // The empty field still has its 4-pixel gutter, so the text width is checked and not the
    // field's width.
    EXPECT_EQ(field.textWidth(), 0);
}

TEST_F(TitleAndLabelTest, HomeValuesRecordThePositionAndOffsetsAreKept)
{
    const auto label = addToStage(std::make_shared<CharacterItemLabel>(), 120, 80);
    label->setTitle("");
    // The home position is a snapshot of x and y at this call. The later move to (0, 0) must leave
    // it at (120, 80), so a caller has to place the label first.
    label->setHomeValues();
    label->setLeftX(-99);
    label->setRightX(99);
    label->setPosition(0, 0);
    EXPECT_EQ(label->homeX(), 120);
    EXPECT_EQ(label->homeY(), 80);
    EXPECT_EQ(label->leftX(), -99);
    EXPECT_EQ(label->rightX(), 99);
    EXPECT_EQ(label->x(), 0) << "the label does not move itself";
}

}  // namespace
}  // namespace qm
