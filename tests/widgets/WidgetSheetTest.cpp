/*
 * Draws the widgets on one page per environment and saves it as a picture. WidgetSheet works like
 * a simple typesetter: a cursor runs from left to right and wraps into rows, and sections are
 * stacked downwards, each getting its panel once its height is known. The stage draws children in
 * the order they were added, so the backdrop has to come first and panels are inserted beneath
 * their contents. The test sets the model's environment before the sheet is built, then advances
 * some frames and saves.
 */
#include "core/startup/ConfigReader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "widgets/BasicBtn.h"
#include "widgets/CategoryTitle.h"
#include "widgets/CharacterItemLabel.h"
#include "widgets/EasyButton.h"
#include "widgets/LoaderBar.h"
#include "widgets/TextLook.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <tuple>

namespace qm {

// Every widget in the look of one environment, laid out like a page of the site, written as
// widget-sheet-<environment>.png into the build folder for people to look at.
class WidgetSheet {
public:
    // The environment parameter is moved into the member, so the body has to read m_environment. A
    // stage narrower than 600 gets the shorter header texts: the 480 pages do, the 990 page does
    // not.
    WidgetSheet(Stage& stage, std::string environment)
        : m_stage(stage), m_environment(std::move(environment)), m_narrow(stage.stageWidth() < 600)
    {
        auto document = std::make_shared<pugi::xml_document>();
        document->load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str());
        m_config = ConfigReader(document, m_environment);
    }

    void build()
    {
        backdrop();
        header();
        // The header bar ends at 8 + 74 = 82, so the first section starts 22 pixels below it.
        m_y = 104;
        beginSection("BUTTONS: OFF AND OVER LOOKS");
        configuredButtons(false);
        newRow();
        configuredButtons(true);
        endSection();
        beginSection("ICONS, THE SOUND SWITCH, DISABLED");
        iconButtons();
        endSection();
        beginSection("ARROWS: OUT, OVER, DISABLED");
        arrows();
        endSection();
        beginSection("BUSY BAR AND ITEM LABEL");
        busyBarAndLabel();
        endSection();
    }

private:
    static constexpr double MARGIN = 30;
    static constexpr double GAP = 12;

    double width() const { return m_stage.stageWidth(); }

    template <class Node>
    std::shared_ptr<Node> place(std::shared_ptr<Node> node, double x, double y)
    {
        node->setPosition(x, y);
        m_stage.addChild(node);
        return node;
    }

    // Places a node of the given size in the current row, starting a new row when it would not fit;
    // (originX, originY) is where the node's origin lies inside that box.
    template <class Node>
    std::shared_ptr<Node> flow(std::shared_ptr<Node> node, double w, double h, double originX = 0, double originY = 0)
    {
        // The first item of a row is placed even if it is too wide, since wrapping would only
        // leave an empty row. On a 480 page the limit is 450: five arrows of 60 with gaps of 12
        // start at 30 and end at 378, so they share one row.
        if (m_x > MARGIN && m_x + w > width() - MARGIN) newRow();
        place(node, m_x + originX, m_y + originY);
        m_x += w + GAP;
        // The tallest item decides how far the next row or the section's end lies below.
        m_rowHeight = std::max(m_rowHeight, h);
        return node;
    }

    void newRow()
    {
        m_y += m_rowHeight + 10;
        m_x = MARGIN;
        m_rowHeight = 0;
    }

    void backdrop()
    {
        auto sky = std::make_shared<Shape>();
        const double w = width();
        const double h = m_stage.stageHeight();
        // Centre, radius and bubble positions follow the stage size, so the same code fills the
        // wide page and the tall ones.
        sky->graphics().beginGradientFill(
            GradientFill::radial({w / 2, h * 0.4}, std::max(w, h) * 0.8, {{0, 0x4a3f8f}, {1, 0x1b1f4a}}));
        sky->graphics().drawRect(0, 0, w, h);
        sky->graphics().endFill();
        // Soft bubbles, as on the loading screen.
        for (const auto& [cx, cy, r] : {std::tuple{w * 0.08, h * 0.9, 90.0}, std::tuple{w * 0.95, h * 0.15, 70.0},
                                        std::tuple{w * 0.85, h * 0.92, 50.0}}) {
            sky->graphics().beginFill(0x8fd3f4, 0.08);
            sky->graphics().drawCircle(cx, cy, r);
            sky->graphics().endFill();
        }
        place(sky, 0, 0);
    }

    void header()
    {
        auto bar = std::make_shared<Shape>();
        bar->graphics().beginFill(0x2b2233, 0.9);
        bar->graphics().drawRoundRect(10, 8, width() - 20, 74, 24);
        bar->graphics().endFill();
        bar->graphics().beginFill(0xffcc00);
        bar->graphics().drawRoundRect(10, 76, width() - 20, 6, 6);
        bar->graphics().endFill();
        place(bar, 0, 0);
        auto title = place(std::make_shared<CategoryTitle>(), width() / 2, 42);
        title->setText(m_narrow ? "WIDGETS" : "QUILLMOOR WIDGETS");
        auto sound = std::make_shared<BasicBtn>();
        sound->setSizeObject({.vspace = 5, .hspace = 8, .fontSize = 16, .color = 0x2f7fd1, .icon = "Audio_btn_icon"});
        sound->setBtnTitle(m_narrow ? "" : "SOUND");
        // The position needs the button's final width, so style and title are set first. The
        // button ends 24 pixels from the right edge and is centred on y 45, the middle of the bar.
        place(sound, width() - sound->width() - 24, 45 - sound->height() / 2);
        auto tag = TextLook::makeText(m_environment, 14, TextLook::HIGHLIGHT, "left");
        tag->setFilters({TextLook::outline()});
        place(tag, 26, 34);
    }

    void beginSection(const std::string& caption)
    {
        m_sectionTop = m_y;
        // Remembers the child count before the caption is added. That index is where endSection
        // inserts the panel: above earlier sections, below this caption and its widgets.
        m_sectionIndex = m_stage.numChildren();
        auto text = TextLook::makeText(caption, 15, 0x8fd3f4, "left");
        text->setFilters({TextLook::outline()});
        place(text, MARGIN, m_y);
        m_y += 28;
        m_x = MARGIN;
        m_rowHeight = 0;
    }

    // The panel goes behind what the section holds, as tall as its rows.
    void endSection()
    {
        const double bottom = m_y + m_rowHeight + 12;
        auto panel = std::make_shared<Shape>();
        panel->graphics().lineStyle(3, 0x8fd3f4, 0.5);
        panel->graphics().beginFill(0x2b2233, 0.55);
        // The panel runs from 6 above the section's top down to bottom. The next section starts at
        // bottom + 10 and its panel 6 higher, which leaves 4 pixels between the two rectangles.
        panel->graphics().drawRoundRect(14, m_sectionTop - 6, width() - 28, bottom - m_sectionTop + 6, 22);
        panel->graphics().endFill();
        m_stage.addChildAt(panel, m_sectionIndex);
        m_y = bottom + 10;
    }

    BasicBtnPtr flowButton(const SizeObject& style, const std::string& title)
    {
        auto button = std::make_shared<BasicBtn>();
        button->setSizeObject(style);
        button->setBtnTitle(title);
        // The size is read after style and title are set, because the row layout depends on it.
        return flow(button, button->width(), button->height());
    }

    // The shipped buttons, in their off look or their over look.
    void configuredButtons(bool over)
    {
        for (const char* control : {"colorizerScrim/closeBtn", "colorizerScrim/doneBtn", "colorizerScrim/resetBtn"}) {
            const SizeObject style = m_config.sizeObject(control);
            const BasicBtnPtr button = flowButton(style, style.label);
            if (over) showOver(*button);
        }
    }

    // Sets the end state of the roll-over by hand, so no pointer and no fade are involved. Both
    // visibility and alpha are needed, because the over look starts hidden with alpha 0.
    static void showOver(BasicBtn& button)
    {
        button.offLook()->setVisible(false);
        button.overLook()->setVisible(true);
        button.overLook()->setAlpha(1);
    }

    void iconButtons()
    {
        const SizeObject sound{.vspace = 6, .hspace = 10, .fontSize = 18, .color = 0x2f7fd1, .icon = "Audio_btn_icon"};
        flowButton(sound, "SOUND ON");
        // The mute is on only while the MUTED button is built, and is taken back at once so that
        // the following buttons are built unmuted and the shared model is not left muted.
        Model::instance().setMute(true);
        flowButton(sound, "MUTED");
        Model::instance().setMute(false);
        flowButton(sound, "");
        showOver(*flowButton(sound, "OVER"));
        flowButton({.vspace = 6, .hspace = 10, .fontSize = 18, .color = 0xe8504a}, "DISABLED")->setDisable(true);
    }

    void arrows()
    {
        constexpr double SIZE = 60;
        // The origin is put in the middle of the 60-pixel box, so mirroring or turning the arrow
        // about its origin keeps it in the same box.
        flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setScaleX(-1);
        flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2);
        flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->overPart()->setAlpha(1);
        flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setEnableEffects(false);
        flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setRotation(90);
    }

    void busyBarAndLabel()
    {
        flow(std::make_shared<LoaderBar>(), 216, 40, 8, 8);
        auto label = std::make_shared<CharacterItemLabel>();
        label->setTitle("");
        label->setText("BLUE HOODIE");
        const TextField& field = *label->labelText();
        // The label is centred on its origin, so half its width is added to the 40 pixels of space
        // on the left. For a field of 123.67 the box is 163.67 wide, the origin lies about 101.8
        // in, and the text starts 40 in and ends at the box's right edge.
        flow(label, field.width() + 40, 40, field.width() / 2 + 40, 20);
    }

    // Only a reference is kept, so the stage has to outlive the sheet.
    Stage& m_stage;
    std::string m_environment;
    bool m_narrow;
    ConfigReader m_config;
    double m_x = MARGIN;
    double m_y = 0;
    double m_rowHeight = 0;
    double m_sectionTop = 0;
    int m_sectionIndex = 0;
};

namespace {

struct SheetCase {
    const char* environment;
    int width;
    int height;
};

class WidgetSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WidgetSheetTest, EveryWidgetIsDrawnIntoTheSheet)
{
    const SheetCase& sheetCase = GetParam();
    // A fixture made by hand, so that the stage size can come from the test case. TestBody is pure
    // virtual in the base class and needs a body before an object can be made; the using line
    // makes the protected harness reachable from here.
    struct Fixture : WidgetFixture {
        Fixture(int w, int h) : WidgetFixture(w, h) {}
        void TestBody() override {}
        using WidgetFixture::harness;
    } world(sheetCase.width, sheetCase.height);
    Model::instance().setEnvironment(sheetCase.environment);
    WidgetSheet sheet(world.harness().stage(), sheetCase.environment);
    sheet.build();
    // At least one frame is needed, because the header's CategoryTitle shows its bitmap only in
    // the frame after setText. Seven frames also bring the busy bar's stripes to -14.
    world.harness().advanceFrames(7);

    const std::string path =
        StageHarness::outputPath(std::string("widget-sheet-") + sheetCase.environment + ".png");
    ASSERT_TRUE(world.harness().savePng(path)) << path;
    // Only the size is checked here; whether the widgets look right is left to the people who open
    // the picture.
    const auto pixels = world.harness().snapshot();
    EXPECT_EQ(pixels->width(), sheetCase.width);
    EXPECT_EQ(pixels->height(), sheetCase.height);
}

INSTANTIATE_TEST_SUITE_P(Environments, WidgetSheetTest,
                         ::testing::Values(SheetCase{"flagShip", 990, 600}, SheetCase{"mobileSite", 480, 800},
                                           SheetCase{"mobileApp", 480, 800}),
                         [](const auto& tested) { return std::string(tested.param.environment); });

}  // namespace
}  // namespace qm
