#include "core/startup/ConfigReader.h"
#include "widgets/BasicBtn.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace qm {
namespace {

class BasicBtnLayoutTest : public WidgetFixture {
protected:
    BasicBtnPtr button(const SizeObject& style, const std::string& title)
    {
        auto made = std::make_shared<BasicBtn>();
        made->setSizeObject(style);
        made->setBtnTitle(title);
        return made;
    }

    static void expectLooksOfFrameSize(const BasicBtn& made)
    {
        ASSERT_TRUE(made.offLook() && made.overLook());
        EXPECT_EQ(made.offLook()->bitmapData()->width(), static_cast<int>(made.width()));
        EXPECT_EQ(made.offLook()->bitmapData()->height(), static_cast<int>(made.height()));
        EXPECT_EQ(made.overLook()->bitmapData()->width(), made.offLook()->bitmapData()->width());
        EXPECT_EQ(made.overLook()->bitmapData()->height(), made.offLook()->bitmapData()->height());
    }
};

// Every labelled button of the shipped configuration, in every environment.
struct ShippedButton {
    const char* environment;
    const char* control;
};

class ShippedButtonLayoutTest : public BasicBtnLayoutTest, public ::testing::WithParamInterface<ShippedButton> {};

TEST_P(ShippedButtonLayoutTest, FrameFollowsTheStyleRecordAndTheLabel)
{
    auto document = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(document->load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str()));
    const SizeObject style = ConfigReader(document, GetParam().environment).sizeObject(GetParam().control);
    ASSERT_FALSE(style.label.empty());
    const BasicBtnPtr made = button(style, style.label);
    const TextField& label = *made->label();

    const double labelWidth = label.width();
    if (style.width > 0) {
        EXPECT_EQ(made->width(), style.width);
        EXPECT_EQ(label.x(), std::floor(style.width / 2 - labelWidth / 2 + 0.5));
        EXPECT_NEAR(label.x() + labelWidth / 2, style.width / 2, 0.5);
    } else {
        EXPECT_EQ(label.x(), style.hspace - 1);
        EXPECT_NEAR(made->width() - (label.x() + labelWidth), style.hspace + 1, 0.5);
    }
    EXPECT_EQ(label.y(), style.vspace);
    EXPECT_EQ(made->height(), std::floor(2 * style.vspace + label.textHeight() + 3 + 0.5));
    EXPECT_EQ(label.defaultTextFormat().size, style.fontSize);
    expectLooksOfFrameSize(*made);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedButtonLayoutTest,
                         ::testing::Values(ShippedButton{"flagShip", "colorizerScrim/closeBtn"},
                                           ShippedButton{"flagShip", "colorizerScrim/doneBtn"},
                                           ShippedButton{"flagShip", "colorizerScrim/resetBtn"},
                                           ShippedButton{"mobileSite", "colorizerScrim/closeBtn"},
                                           ShippedButton{"mobileSite", "colorizerScrim/doneBtn"},
                                           ShippedButton{"mobileSite", "colorizerScrim/resetBtn"},
                                           ShippedButton{"mobileApp", "colorizerScrim/closeBtn"},
                                           ShippedButton{"mobileApp", "colorizerScrim/doneBtn"},
                                           ShippedButton{"mobileApp", "colorizerScrim/resetBtn"}));

// Edge records, with the frame sizes worked out by hand from the measured label: a fitted frame is
// round(hspace - 1 + label width + hspace + 1) wide (an icon adds 2 + its 30 pixels after a left margin of
// hspace + 2), and round(2 x vspace + text height + 3) high.
struct EdgeCase {
    const char* name;
    SizeObject style;
    const char* title;
    double expectedWidth;
    double expectedHeight;
};

class EdgeRecordLayoutTest : public BasicBtnLayoutTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeRecordLayoutTest, FrameSizeFollowsTheLabelAndTheLooksFitTheFrame)
{
    const EdgeCase& edge = GetParam();
    const BasicBtnPtr made = button(edge.style, edge.title);
    EXPECT_EQ(made->width(), edge.expectedWidth);
    EXPECT_EQ(made->height(), edge.expectedHeight);
    expectLooksOfFrameSize(*made);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeRecordLayoutTest,
    ::testing::Values(
        // An empty label is the 4-pixel gutter and keeps the height of 27.35 pixels of text:
        // round(9 + 4 + 11) = 24 wide, round(2 x 6 + 27.35 + 3) = 42 high.
        EdgeCase{"emptyLabel", {.width = 0, .vspace = 6, .hspace = 10, .fontSize = 16}, "", 24, 42},
        // round(2 x 10 + 27.35 + 3) = 50.
        EdgeCase{"emptyLabelFixedWidth", {.width = 120, .vspace = 10, .hspace = 10, .fontSize = 16}, "", 120, 50},
        // With an icon and no text: 12 + 30 + 10 = 52 wide, round(2 x 7 + 30.35) = 44 high.
        EdgeCase{"iconOnly", {.vspace = 7, .hspace = 10, .fontSize = 18, .icon = "Audio_btn_icon"}, "", 52, 44},
        // "CLOSE" at 22 pixels is 65.84 wide and 29.97 high: round(9 + 65.84 + 11) = 86,
        // round(2 x 6 + 29.97 + 3) = 45.
        EdgeCase{"noWidth", {.width = 0, .vspace = 6, .hspace = 10, .fontSize = 22}, "CLOSE", 86, 45},
        EdgeCase{"rightJustified", {.width = 0, .vspace = 6, .hspace = 10, .fontSize = 22, .justify = "right"},
                 "CLOSE", 86, 45},
        // "SAVE" at 20 pixels is 27.23 high: round(0 + 27.23 + 3) = 30.
        EdgeCase{"noVspace", {.width = 200, .fontSize = 20}, "SAVE", 200, 30}),
    [](const ::testing::TestParamInfo<EdgeCase>& tested) { return std::string(tested.param.name); });

TEST_F(BasicBtnLayoutTest, FittedFrameLeavesHspaceLessOneOnTheLeftAndHspacePlusOneOnTheRight)
{
    const BasicBtnPtr made = button({.width = 0, .vspace = 6, .hspace = 10, .fontSize = 22}, "CLOSE");
    const double labelWidth = made->label()->width();
    EXPECT_EQ(made->label()->x(), 9);
    EXPECT_EQ(made->width(), std::floor(9 + labelWidth + 11 + 0.5));
}

TEST_F(BasicBtnLayoutTest, FixedWidthOf200CentresTheLabel)
{
    const BasicBtnPtr made = button({.width = 200, .vspace = 6, .hspace = 10, .fontSize = 20}, "DONE");
    EXPECT_EQ(made->width(), 200);
    EXPECT_NEAR(made->label()->x() + made->label()->width() / 2, 100, 0.5);
}

TEST_F(BasicBtnLayoutTest, JustifyAndHeightOfTheRecordChangeNothing)
{
    const BasicBtnPtr left = button({.height = 30, .vspace = 6, .hspace = 10, .fontSize = 22, .justify = "left"}, "GO");
    const BasicBtnPtr right =
        button({.height = 80, .vspace = 6, .hspace = 10, .fontSize = 22, .justify = "right"}, "GO");
    EXPECT_EQ(left->width(), right->width());
    EXPECT_EQ(left->height(), right->height());
    EXPECT_EQ(left->label()->x(), right->label()->x());
}

TEST_F(BasicBtnLayoutTest, FittedIconComesFirstThenTheLabel)
{
    const BasicBtnPtr made =
        button({.vspace = 6, .hspace = 10, .fontSize = 18, .icon = BasicBtn::SOUND_ICON}, "SOUND");
    ASSERT_TRUE(made->icon());
    const double iconWidth = made->icon()->width();
    const double labelWidth = made->label()->width();
    EXPECT_EQ(made->icon()->x(), 12);
    EXPECT_EQ(made->label()->x(), 12 + iconWidth + 2);
    EXPECT_EQ(made->width(), std::max(std::floor(12 + iconWidth + 2 + labelWidth + 10 + 0.5),
                                      std::floor(12 + iconWidth + 10 + 0.5)));
    EXPECT_EQ(made->icon()->y(), std::floor(made->height() / 2 - made->icon()->height() / 2 + 0.5));
}

TEST_F(BasicBtnLayoutTest, FixedWidthCentresIconAndLabelTogether)
{
    const BasicBtnPtr made =
        button({.width = 180, .vspace = 6, .hspace = 10, .fontSize = 18, .icon = BasicBtn::SOUND_ICON}, "SOUND");
    ASSERT_TRUE(made->icon());
    const double iconWidth = made->icon()->width();
    const double labelWidth = made->label()->width();
    EXPECT_EQ(made->width(), 180);
    EXPECT_EQ(made->icon()->x(), std::floor(90 - (labelWidth + iconWidth) / 2 + 0.5));
    EXPECT_EQ(made->label()->x(), made->icon()->x() + iconWidth + 2);
}

TEST_F(BasicBtnLayoutTest, IconOnlyButtonCentresTheIconInItsHeight)
{
    const BasicBtnPtr made = button({.vspace = 7, .hspace = 10, .fontSize = 18, .icon = BasicBtn::SOUND_ICON}, "");
    ASSERT_TRUE(made->icon());
    EXPECT_EQ(made->height(), 44);
    EXPECT_EQ(made->icon()->y(), std::floor(22 - made->icon()->height() / 2 + 0.5));
    EXPECT_EQ(made->label()->x(), 0) << "an empty label is not moved after the icon";
}

TEST_F(BasicBtnLayoutTest, UnknownIconIsLaidOutAsNoIconWithOneLineOnStandardError)
{
    ::testing::internal::CaptureStderr();
    const BasicBtnPtr made = button({.vspace = 6, .hspace = 10, .fontSize = 22, .icon = "NoSuchIcon"}, "CLOSE");
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(made->icon(), nullptr);
    EXPECT_EQ(made->label()->x(), 9);
    EXPECT_NE(error.find("NoSuchIcon"), std::string::npos);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
}

TEST_F(BasicBtnLayoutTest, WithoutARecordTheLabelIsTwentyPixelsHigh)
{
    auto made = std::make_shared<BasicBtn>();
    made->setBtnTitle("OK");
    EXPECT_FALSE(made->sizeObject());
    EXPECT_EQ(made->label()->defaultTextFormat().size, BasicBtn::DEFAULT_FONT_SIZE);
    EXPECT_EQ(made->label()->defaultTextFormat().font, "Open Sans Extrabold");
    EXPECT_EQ(made->label()->defaultTextFormat().letterSpacing, -1.5);
}

TEST_F(BasicBtnLayoutTest, RelabellingLaysTheFrameOutAgain)
{
    const BasicBtnPtr made = button({.vspace = 6, .hspace = 10, .fontSize = 22}, "GO");
    const double shortWidth = made->width();
    made->setBtnTitle("A MUCH LONGER LABEL");
    EXPECT_GT(made->width(), shortWidth + 50);
    EXPECT_EQ(made->numChildren(), 2) << "only the two looks of the latest rendering are shown";
    expectLooksOfFrameSize(*made);
}

}  // namespace
}  // namespace qm
