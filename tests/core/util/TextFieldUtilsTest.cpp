/*
 * Checks how a text field gets its text and look from named options laid over shared defaults.
 * drawText makes a new field and updateText restyles one that already exists; the cases read the
 * result back through the field's text, format and flags. The defaults are common to the calls, so
 * an override in one call must leave them unchanged for the next. Refused options and HTML flags
 * that are not a true boolean raise no error and show up just in the resulting field.
 */
#include "core/util/TextFieldUtils.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(TextFieldUtils, DrawTextStylesTheFieldWithTheDefaults)
{
    const auto field = TextFieldUtils::drawText("Pick a body");

    EXPECT_EQ(field->text(), "Pick a body");
    const TextFormat& format = field->defaultTextFormat();
    EXPECT_EQ(format.font, "");
    EXPECT_EQ(format.size, 25);
    EXPECT_EQ(format.color, 0u);
    EXPECT_EQ(format.align, TextFormatAlign::Left);
    EXPECT_EQ(format.leading, 2);
    EXPECT_EQ(format.letterSpacing, 0);
    EXPECT_TRUE(field->multiline());
    EXPECT_FALSE(field->wordWrap());
    EXPECT_TRUE(field->embedFonts());
    EXPECT_FALSE(field->selectable());
}

TEST(TextFieldUtils, OptionsOverrideTheDefaultsForThatCallOnly)
{
    const auto styled = TextFieldUtils::drawText(
        "Save", {{"font", "Open Sans ExtraBold"}, {"size", 18}, {"color", 0xFFCC00}, {"letterSpacing", -1.5},
                 {"align", "center"}, {"wordWrap", true}, {"selectable", true}, {"autoSize", "left"}});
    const TextFormat& format = styled->defaultTextFormat();
    EXPECT_EQ(format.font, "Open Sans ExtraBold");
    EXPECT_EQ(format.size, 18);
    EXPECT_EQ(format.color, 0xFFCC00u);
    EXPECT_EQ(format.letterSpacing, -1.5);
    EXPECT_EQ(format.align, TextFormatAlign::Center);
    EXPECT_TRUE(styled->wordWrap());
    EXPECT_TRUE(styled->selectable());
    EXPECT_EQ(styled->autoSize(), TextFieldAutoSize::Left);

    // A second call without options shows that nothing from the styled call leaked into the shared
    // defaults. The font is checked in both places: the drawn field reports an empty name, and the
    // defaults must not have gained a font entry.
    const auto plain = TextFieldUtils::drawText("Back");
    EXPECT_EQ(plain->defaultTextFormat().size, 25);
    EXPECT_EQ(plain->defaultTextFormat().font, "");
    EXPECT_FALSE(plain->wordWrap());
    EXPECT_EQ(TextFieldUtils::defaults().property("size"), PropertyValue(25));
    EXPECT_FALSE(TextFieldUtils::defaults().hasProperty("font"));
}

// A refused option has replaced the default it shares a name with, so the field keeps its own setting.
TEST(TextFieldUtils, UnknownNamesAndValuesOfTheWrongKindAreIgnored)
{
    // A bare field supplies the expected size, alignment and multiline setting, so the case does
    // not depend on the values a new field starts with.
    const TextField untouched;
    const auto field = TextFieldUtils::drawText(
        "<b>Hi</b>", {{"size", "large"}, {"noSuchSetting", 3}, {"align", "sideways"}, {"multiline", 0}});

    EXPECT_EQ(field->text(), "<b>Hi</b>");
    EXPECT_EQ(field->defaultTextFormat().size, untouched.defaultTextFormat().size);
    EXPECT_EQ(field->defaultTextFormat().align, untouched.defaultTextFormat().align);
    EXPECT_EQ(field->multiline(), untouched.multiline());
    EXPECT_FALSE(field->wordWrap());
}

// Only a true flag reads the text as markup, styled over the format the options made.
TEST(TextFieldUtils, HtmlTextTrueReadsTheTextAsMarkupAndAnythingElseKeepsItPlain)
{
    const std::string markup = "<b>Make</b> your <font size=\"+5\">own</font>&amp;";
    const auto html = TextFieldUtils::drawText(markup, {{TextFieldUtils::HTML_TEXT, true}, {"color", 0xFFFFFF}});
    EXPECT_EQ(html->text(), "Make your own&");
    // Indexes count the parsed text without its tags: 0 is the M of "Make", 5 the y of "your" and
    // 10 the o of "own". The relative size +5 is added to the default 25, which gives 30 there.
    EXPECT_TRUE(html->textFormatAt(0).bold);
    EXPECT_FALSE(html->textFormatAt(5).bold);
    EXPECT_EQ(html->textFormatAt(10).size, 30);
    EXPECT_EQ(html->textFormatAt(10).color, 0xFFFFFFu);
    EXPECT_EQ(html->defaultTextFormat().size, 25);

    for (const PropertyValue& notTrue : {PropertyValue(false), PropertyValue(1), PropertyValue("true")}) {
        const auto plain = TextFieldUtils::drawText(markup, {{TextFieldUtils::HTML_TEXT, notTrue}});
        EXPECT_EQ(plain->text(), markup);
        EXPECT_FALSE(plain->textFormatAt(0).bold);
    }
}

TEST(TextFieldUtils, UpdateTextRestylesAnExistingFieldFromItsOwnFormat)
{
    TextField field;
    TextFormat own = field.defaultTextFormat();
    own.bold = true;
    own.font = "Somewhere Else";
    field.setDefaultTextFormat(own);

    // Bold survives because restyling starts from the field's own format. The font does not: it
    // ends empty although this call names no font.
    TextFieldUtils::updateText("Again", field, {{"leading", 4}});

    EXPECT_EQ(field.text(), "Again");
    EXPECT_TRUE(field.defaultTextFormat().bold);
    EXPECT_EQ(field.defaultTextFormat().font, "");
    EXPECT_EQ(field.defaultTextFormat().leading, 4);
    EXPECT_EQ(field.defaultTextFormat().size, 25);
}

}  // namespace
}  // namespace qm
