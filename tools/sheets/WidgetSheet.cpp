/*
 * Lays out a page of widgets on the stage from top to bottom, using settings read from the
 * configuration for one environment. The backdrop and header go down first because later children
 * are drawn over earlier ones. Each section then fills rows through a shared cursor: m_x and m_y
 * mark the next free spot, and m_rowHeight holds the tallest box in the open row. A section must
 * be opened before its widgets are placed and closed after them, since closing measures the rows
 * and slips a panel in behind.
 */
#include "WidgetSheet.h"

#include "core/model/Model.h"
#include "platform/display/Shape.h"
#include "widgets/BasicBtn.h"
#include "widgets/CategoryTitle.h"
#include "widgets/CharacterItemLabel.h"
#include "widgets/EasyButton.h"
#include "widgets/LoaderBar.h"
#include "widgets/TextLook.h"

#include <pugixml.hpp>

#include <algorithm>
#include <tuple>

namespace qm {
namespace {

constexpr double MARGIN = 30;
constexpr double GAP = 12;

}  // namespace

WidgetSheet::WidgetSheet(Stage& stage, std::string environment, const std::string& installDirectory)
    : m_stage(stage), m_environment(std::move(environment)), m_narrow(stage.stageWidth() < 600), m_x(MARGIN)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_file((installDirectory + "/xml/app_config.xml").c_str());
    m_config = ConfigReader(document, m_environment);
}

void WidgetSheet::build()
{
    backdrop();
    header();
    // The header bar ends at 82 and a panel starts 6 above its section, so the first panel begins
    // at 98, clear of the bar.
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

template <class Node>
std::shared_ptr<Node> WidgetSheet::place(std::shared_ptr<Node> node, double x, double y)
{
    node->setPosition(x, y);
    m_stage.addChild(node);
    return node;
}

// The caller states the box size; the node itself is not measured here. On a stage 480 wide the
// right limit is 450, so a box of 60 at m_x 400 would end at 460 and wraps. The m_x > MARGIN test
// keeps a box wider than the whole row from leaving an empty row before it.
template <class Node>
std::shared_ptr<Node> WidgetSheet::flow(std::shared_ptr<Node> node, double w, double h, double originX, double originY)
{
    if (m_x > MARGIN && m_x + w > width() - MARGIN) newRow();
    place(node, m_x + originX, m_y + originY);
    m_x += w + GAP;
    m_rowHeight = std::max(m_rowHeight, h);
    return node;
}

void WidgetSheet::newRow()
{
    m_y += m_rowHeight + 10;
    m_x = MARGIN;
    m_rowHeight = 0;
}

void WidgetSheet::backdrop()
{
    auto sky = std::make_shared<Shape>();
    const double w = width();
    const double h = m_stage.stageHeight();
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

void WidgetSheet::header()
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
    // The width is read after the style and title are set, because the button is aligned by its
    // right edge, 24 in from the side.
    place(sound, width() - sound->width() - 24, 45 - sound->height() / 2);
    auto tag = TextLook::makeText(m_environment, 14, TextLook::HIGHLIGHT, "left");
    tag->setFilters({TextLook::outline()});
    place(tag, 26, 34);
}

void WidgetSheet::beginSection(const std::string& caption)
{
    m_sectionTop = m_y;
    // Taken before the caption is added, so that the panel inserted at this index lies under the
    // caption too.
    m_sectionIndex = m_stage.numChildren();
    auto text = TextLook::makeText(caption, 15, 0x8fd3f4, "left");
    text->setFilters({TextLook::outline()});
    place(text, MARGIN, m_y);
    m_y += 28;
    m_x = MARGIN;
    m_rowHeight = 0;
}

// The panel goes behind what the section holds, as tall as its rows.
void WidgetSheet::endSection()
{
    // The last row is still open, so its height is not yet in m_y. A section starting at 104 has
    // its row at 132; with a row 40 high, bottom is 184, the panel spans 98 to 184 and the next
    // section starts at 194.
    const double bottom = m_y + m_rowHeight + 12;
    auto panel = std::make_shared<Shape>();
    panel->graphics().lineStyle(3, 0x8fd3f4, 0.5);
    panel->graphics().beginFill(0x2b2233, 0.55);
    panel->graphics().drawRoundRect(14, m_sectionTop - 6, width() - 28, bottom - m_sectionTop + 6, 22);
    panel->graphics().endFill();
    m_stage.addChildAt(panel, m_sectionIndex);
    m_y = bottom + 10;
}

BasicBtnPtr WidgetSheet::flowButton(const SizeObject& style, const std::string& title)
{
    auto button = std::make_shared<BasicBtn>();
    button->setSizeObject(style);
    button->setBtnTitle(title);
    return flow(button, button->width(), button->height());
}

// The shipped buttons, in their off look or their over look.
void WidgetSheet::configuredButtons(bool over)
{
    for (const char* control : {"colorizerScrim/closeBtn", "colorizerScrim/doneBtn", "colorizerScrim/resetBtn"}) {
        const SizeObject style = m_config.sizeObject(control);
        const BasicBtnPtr button = flowButton(style, style.label);
        if (over) showOver(*button);
    }
}

void WidgetSheet::showOver(BasicBtn& button)
{
    // Sets the looks directly, with no pointer event; alpha is set too, so the over look shows at
    // full strength whatever it was before.
    button.offLook()->setVisible(false);
    button.overLook()->setVisible(true);
    button.overLook()->setAlpha(1);
}

void WidgetSheet::iconButtons()
{
    const SizeObject sound{.vspace = 6, .hspace = 10, .fontSize = 18, .color = 0x2f7fd1, .icon = "Audio_btn_icon"};
    flowButton(sound, "SOUND ON");
    Model::instance().setMute(true);
    flowButton(sound, "MUTED");
    // The mute flag lives in the shared model, so it is cleared before the remaining buttons are
    // made.
    Model::instance().setMute(false);
    flowButton(sound, "");
    showOver(*flowButton(sound, "OVER"));
    flowButton({.vspace = 6, .hspace = 10, .fontSize = 18, .color = 0xe8504a}, "DISABLED")->setDisable(true);
}

void WidgetSheet::arrows()
{
    constexpr double SIZE = 60;
    // The origin sits in the middle of the box, so mirroring or turning an arrow about it keeps it
    // in its own cell. The first box spans 30 to 90 with its origin at 60.
    flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setScaleX(-1);
    flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2);
    flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->overPart()->setAlpha(1);
    flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setEnableEffects(false);
    flow(std::make_shared<EasyButton>(), SIZE, SIZE, SIZE / 2, SIZE / 2)->setRotation(90);
}

void WidgetSheet::busyBarAndLabel()
{
    flow(std::make_shared<LoaderBar>(), 216, 40, 8, 8);
    auto label = std::make_shared<CharacterItemLabel>();
    label->setTitle("");
    label->setText("BLUE HOODIE");
    const TextField& field = *label->labelText();
    // The box depends on the text width, so the text must be set first. A field 100 wide gives a
    // box of 140 with the origin 90 in, leaving half the text width to its right.
    flow(label, field.width() + 40, 40, field.width() / 2 + 40, 20);
}

}  // namespace qm
