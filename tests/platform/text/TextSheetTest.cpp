/*
 * Fills one 900 by 640 stage with sample text fields, saves it as a PNG for viewing by eye, and
 * makes two pixel checks on a snapshot. The helpers build on each other: a field is placed on the
 * stage, a box is a placed field with a fixed size and grey border, and a panel is an empty box
 * with a fill. Because the fields are shared pointers, the test goes on changing them after they
 * join the stage, and the picture is taken last.
 */
#include "TextFixture.h"

#include "platform/display/GlowFilter.h"
#include "platform/input/KeyboardEvent.h"
#include "support/StageHarness.h"

namespace qm {
namespace {

// A sheet of sample texts written to the build folder, to look at: sizes, alignments, wrapping, leading,
// letter spacing, outlined titles on colour, and input fields.
class TextSheetTest : public TextFixture {
protected:
    void SetUp() override
    {
        m_harness = std::make_unique<StageHarness>(900, 640);
        // The harness resets the font registry, so the face is registered after it.
        TextFixture::SetUp();
        m_harness->stage().setColor(0xF4F1EA);
    }

    TextFieldPtr place(const std::string& text, const TextFormat& f, double x, double y,
                       TextFieldAutoSize autoSize = TextFieldAutoSize::Left)
    {
        auto result = field(text, f, autoSize);
        result->setPosition(x, y);
        m_harness->stage().addChild(result);
        return result;
    }

    // Automatic sizing is off so that the given width and height hold. Callers adjust the returned
    // field afterwards, for example to drop the border or add a background.
    TextFieldPtr box(const std::string& text, const TextFormat& f, double x, double y, double width, double height)
    {
        auto result = place(text, f, x, y, TextFieldAutoSize::None);
        result->setWidth(width);
        result->setHeight(height);
        result->setBorder(true);
        result->setBorderColor(0x999999);
        return result;
    }

    // Reuses an empty text box as a coloured rectangle; the border has to be turned off again
    // because the box helper turns it on.
    void panel(std::uint32_t rgb, double x, double y, double width, double height)
    {
        auto back = box("", format(10), x, y, width, height);
        back->setBackground(true);
        back->setBackgroundColor(rgb);
        back->setBorder(false);
        back->setSelectable(false);
    }

    static std::shared_ptr<Filter> outline(double strength)
    {
        return std::make_shared<GlowFilter>(0x000000, 1, 2, 2, strength, 1);
    }

    std::unique_ptr<StageHarness> m_harness;
};

TEST_F(TextSheetTest, WritesTheSheet)
{
    double x = 10;
    for (const double size : {12.0, 16.0, 20.0, 25.0, 30.0, 39.0}) {
        // The field sizes itself to its text, so its width decides where the next sample starts: a
        // first label 60 wide would put the second at 10 + 60 + 8 = 78.
        x += place("Size " + std::to_string(static_cast<int>(size)), format(size), x, 10)->width() + 8;
    }

    const std::vector<std::pair<TextFormatAlign, std::string>> aligns = {
        {TextFormatAlign::Left, "Left"}, {TextFormatAlign::Center, "Centre"}, {TextFormatAlign::Right, "Right"}};
    for (std::size_t i = 0; i < aligns.size(); ++i) {
        TextFormat f = format(20);
        f.align = aligns[i].first;
        // The boxes start at x 10, 300 and 590; being 280 wide, they leave gaps of 10 and end at
        // 870, inside the stage.
        box(aligns[i].second + " aligned\nsecond line", f, 10 + 290.0 * static_cast<double>(i), 70, 280, 60);
    }

    auto wrapped = box("Word wrap at the field width keeps whole words together on each line of this box.", format(18),
                       10, 150, 250, 110);
    wrapped->setWordWrap(true);
    box("Leading 2\nbetween\nlines", format(20, 0, 2), 280, 150, 130, 110);
    box("Leading -2\nbetween\nlines", format(20, 0, -2), 420, 150, 130, 110);
    box("Leading -10\nbetween\nlines", format(20, 0, -10), 560, 150, 140, 110);

    place("Letter spacing 0", format(24), 10, 275);
    place("Letter spacing -1.5", format(24, -1.5), 250, 275);
    place("Letter spacing 3", format(24, 3), 520, 275);

    panel(0x2E9BD6, 0, 320, 900, 190);
    TextFormat title = format(39, -1.5);
    title.color = 0xFFFFFF;
    place("QUILLMOOR AVATARS", title, 20, 335)->setFilters({outline(255)});
    TextFormat button = format(20, -1.5);
    button.color = 0xFFFFFF;
    place("Make a new avatar!", button, 20, 400)->setFilters({outline(255)});
    TextFormat label = format(20, -1.5);
    label.color = 0xFFCC00;
    place("Fancy hat", label, 300, 400, TextFieldAutoSize::Center)->setFilters({outline(16)});
    TextFormat message = format(29);
    message.color = 0xFFFFFF;
    message.align = TextFormatAlign::Center;
    message.leading = -2;
    // The height of 10 is a starting value, well under the 39 or so pixels that one line of size
    // 29 takes (29 * 2789 / 2048). Automatic sizing is turned on after word wrap, once the width
    // of 400 is set.
    auto dialog = box("Your avatar was saved. Do you want to share it with your friends?", message, 480, 385, 400, 10);
    dialog->setWordWrap(true);
    dialog->setAutoSize(TextFieldAutoSize::Center);
    dialog->setBorder(false);
    dialog->setFilters({outline(255)});

    auto name = box("", format(22), 10, 530, 300, 36);
    name->setType(TextFieldType::Input);
    name->setBackground(true);
    // The field is made an input field and clicked before any typing, so that the keys have a
    // field to go to.
    m_harness->click(*name);
    m_harness->typeText("Selected input text");
    for (int i = 0; i < 4; ++i) m_harness->input().keyDown(KeyboardEvent::LEFT, 0, false, true);
    auto password = box("password", format(22), 330, 530, 200, 36);
    password->setType(TextFieldType::Input);
    password->setDisplayAsPassword(true);
    password->setBackground(true);
    TextFormat grey = format(22);
    grey.color = 0xCCCCCC;
    box("Placeholder", grey, 550, 530, 200, 36)->setBackground(true);

    place("", format(16), 10, 572)
        ->setHtmlText("Markup: <b>bold</b>, <font color=\"#D62E2E\">red</font>, <font size=\"+8\">bigger</font>"
                      " &amp; <unknown>dropped tags</unknown><br>a second line after &lt;br&gt;");
    box("", format(18), 480, 572, 400, 60)
        ->setHtmlText("<p align=\"center\">centred paragraph</p><p align=\"right\">"
                      "<font color=\"#2E9BD6\">right-aligned</font></p>");

    const std::string path = std::string(QM_TEST_BINARY_DIR) + "/text-sheet.png";
    ASSERT_TRUE(m_harness->savePng(path)) << path;
    const auto sheet = m_harness->snapshot();
    // The panel covers rows 320 to 509 and the title starts at row 335, so row 330 shows the bare
    // panel colour at full alpha.
    EXPECT_EQ(sheet->getPixel32(450, 330), 0xFF2E9BD6u);
    EXPECT_NE(inkColumns(*sheet).first, -1);
}

}  // namespace
}  // namespace qm
