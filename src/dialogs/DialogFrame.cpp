/*
 * Runs the life of a modal dialog: the first time it reaches a stage it builds its children, lays
 * them out and hides itself, and after that it fades in and out on request. build() calls the
 * derived dialog's hooks in a fixed order, and draw() sizes the panel from the message, the rows
 * and the visible buttons, so a change to one of these needs another draw(). A fade-out ends in
 * hideComplete(), which prepares the dialog for its next showing. Keys come in by two ways: from
 * the dialog's own fields to onKey(), and at the stage to onStageKey().
 */
#include "dialogs/DialogFrame.h"

#include "core/device/FontBank.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "core/util/TextFieldUtils.h"
#include "dialogs/DialogInput.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace qm {

// Building waits for the stage also because build() calls virtual hooks, which would not reach the
// derived class from this constructor.
DialogFrame::DialogFrame(DialogLook look) : m_look(std::move(look))
{
    addEventListener(Event::ADDED_TO_STAGE, this, &DialogFrame::onAdded);
}

DialogFrame::~DialogFrame() = default;

void DialogFrame::onAdded(Event&)
{
    if (m_look.holdsKeys) {
        Stage& bus = *stage();
        bus.addEventListener(KeyboardEvent::KEY_DOWN, this, &DialogFrame::onStageKey, STAGE_KEY_PRIORITY);
        bus.addEventListener(KeyboardEvent::KEY_UP, this, &DialogFrame::onStageKey, STAGE_KEY_PRIORITY);
    }
    if (!m_built) build();
}

void DialogFrame::build()
{
    // Set before anything is made, because draw() returns early while it is false and build()
    // itself needs that first layout.
    m_built = true;
    m_config = Model::instance().appConfig().section(m_look.section);
    // Children are drawn in the order they are added: cover, panel, rows, buttons. The message
    // picture joins in draw().
    m_cover = ArtLibrary::instance().create(COVER_ART);
    if (m_cover) {
        m_cover->setColorTransform(ColorTransform::tint(0x000000));
        m_cover->setAlpha(COVER_ALPHA);
        addChild(m_cover);
    }
    m_panel = ArtLibrary::instance().create(PANEL_ART);
    if (m_panel) addChild(m_panel);
    m_message = configText(m_look.introKey);
    makeMessage();
    buildRows();
    makeButtons();
    // Looked at once, after buildRows(): an input added later to a dialog without any would get no
    // Tab or Return handling here.
    if (!m_inputs.empty()) {
        addEventListener(KeyboardEvent::KEY_DOWN, this, &DialogFrame::onKey);
        addEventListener(KeyboardEvent::KEY_UP, this, &DialogFrame::onKey);
    }
    draw();
    // Hidden at alpha 0 so that the first show() fades in from nothing, and before onBuilt() so
    // that a dialog may show itself from there.
    setVisible(false);
    setAlpha(0);
    stage()->addEventListener(CharacterEvent::START_OVER, *this, "dialogStartOver", [this](Event&) {
        if (isShown()) onStartOver();
    });
    onBuilt();
}

void DialogFrame::makeMessage()
{
    // With word wrap on, draw() sets the width and reads back the height the text then takes. This
    // text field is not added as a child; it is the source for the picture.
    PropertyRecord options{{"size", m_look.messageSize},
                           {"color", static_cast<int>(m_look.messageColor)},
                           {"align", "center"},
                           {"leading", MESSAGE_LEADING},
                           {"letterSpacing", 0},
                           {"wordWrap", true},
                           {"autoSize", "center"}};
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    m_messageText = TextFieldUtils::drawText(m_message, options);
}

void DialogFrame::makeButtons()
{
    for (const auto& name : m_look.buttons) {
        auto btn = std::make_shared<BasicBtn>();
        // The name is captured by value, so the handler does not depend on the loop's reference.
        btn->addEventListener(MouseEvent::CLICK, *this, name, [this, name](Event&) { onButton(name); });
        addChild(btn);
        m_buttons.emplace_back(name, btn);
    }
}

// The order of the calls becomes the Tab order, and being in m_inputs is what gets an input reset
// after a fade-out.
std::shared_ptr<DialogInput> DialogFrame::addInput(const std::string& name, double baseSize, double titleSize)
{
    auto input = std::make_shared<DialogInput>(m_config.section(name), baseSize, onFlagShip(), titleSize);
    addChild(input);
    m_inputs.push_back(input);
    return input;
}

double DialogFrame::inputFontSize(const std::string& name) const
{
    return m_config.layout(name).number("fontSize");
}

BasicBtnPtr DialogFrame::button(const std::string& name) const
{
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [&](const auto& b) { return b.first == name; });
    return found == m_buttons.end() ? nullptr : found->second;
}

std::string DialogFrame::configText(const std::string& key) const
{
    return m_config.text(key);
}

bool DialogFrame::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

double DialogFrame::margin() const
{
    return onFlagShip() ? DialogLook::MARGIN : m_look.marginOffFlagShip;
}

// Off "flagShip" the panel follows the stage: a stage 400 wide with a margin of 20 gives 360. On
// it the width is configured, and an empty widthSection falls back to the dialog's own section.
double DialogFrame::panelWidth(double stageWidth) const
{
    if (!onFlagShip()) return stageWidth - 2 * margin();
    const std::string& widthSection = m_look.widthSection.empty() ? m_look.section : m_look.widthSection;
    return Model::instance().appConfig().section(widthSection).layout("scrimBg").number("width");
}

void DialogFrame::setMessage(const std::string& text)
{
    m_message = text;
    if (!m_built) return;
    m_messageText->setText(text);
    draw();
}

// Stacks padding, message, padding, rows, buttons and padding, and centres the result. With
// padding 20, message 60, rows 50 and buttons 40 the height is 210; on a stage 600 high the panel
// starts at 195, the message at 215, the rows at 295, and the buttons fill 345 to 385.
void DialogFrame::draw()
{
    const Stage* onStage = stage();
    if (!m_built || !onStage) return;
    const double stageWidth = onStage->stageWidth();
    const double stageHeight = onStage->stageHeight();
    const double pad = verticalPadding();
    if (m_cover) {
        m_cover->setWidth(stageWidth);
        m_cover->setHeight(stageHeight);
    }
    const double width = panelWidth(stageWidth);
    const double textWidth = std::max(0.0, messageWidth(width));
    // The width goes in before the height is read below, since wrapping decides the height. The
    // buttons are styled first too, as their heights count in the panel's.
    m_messageText->setWidth(textWidth);
    styleButtons();
    const double messageHeight = m_messageText->height();
    const double height = std::round(pad + messageHeight + pad + rowsHeight() + buttonRowHeight() + pad);
    const Rectangle panel{std::round((stageWidth - width) / 2), std::round((stageHeight - height) / 2), width, height};
    if (m_panel) {
        m_panel->setPosition(panel.x, panel.y);
        m_panel->setWidth(panel.width);
        m_panel->setHeight(panel.height);
    }
    layOutRows(panel, panel.y + pad + messageHeight + pad);
    placeButtons(panel.y + panel.height - pad, stageWidth);
    drawMessageBitmap(roundHalfUp(panel.x + (panel.width - textWidth) / 2), panel.y + pad);
}

void DialogFrame::styleButtons()
{
    for (const auto& [name, btn] : m_buttons) {
        // draw() runs many times; a button that has its style already is left alone, so a title
        // changed since then survives.
        if (btn->sizeObject()) continue;
        const SizeObject style = m_config.sizeObject(name);
        btn->setSizeObject(style);
        btn->setBtnTitle(style.label);
    }
}

double DialogFrame::buttonRowHeight() const
{
    double height = 0;
    for (const auto& entry : m_buttons) {
        if (entry.second->visible()) height = std::max(height, entry.second->height());
    }
    return height;
}

// Centres the visible buttons on the stage. Widths 100 and 80 with the gap of 6 make 186, so on a
// stage 400 wide they start at 107 and 213. Tops are aligned, and the tallest button reaches
// rowBottom.
void DialogFrame::placeButtons(double rowBottom, double stageWidth)
{
    double rowWidth = 0;
    int shown = 0;
    for (const auto& entry : m_buttons) {
        if (!entry.second->visible()) continue;
        rowWidth += entry.second->width();
        ++shown;
    }
    rowWidth += BUTTON_GAP * std::max(0, shown - 1);
    double x = std::round((stageWidth - rowWidth) / 2);
    const double top = rowBottom - buttonRowHeight();
    for (const auto& entry : m_buttons) {
        if (!entry.second->visible()) continue;
        entry.second->setPosition(x, top);
        x += entry.second->width() + BUTTON_GAP;
    }
}

void DialogFrame::drawMessageBitmap(double x, double y)
{
    // The picture is a snapshot of the text, so each layout replaces it; adding it again also puts
    // it above the other children.
    if (m_messageBitmap) removeChild(m_messageBitmap.get());
    m_messageBitmap = TextLook::picture(*m_messageText);
    m_messageBitmap->setFilters({TextLook::outline()});
    m_messageBitmap->setPosition(x, y);
    addChild(m_messageBitmap);
}

void DialogFrame::show()
{
    if (!m_built) return;
    // A fade-out counts from the call to hide(), its delay included. Its tween is killed so that
    // its end cannot hide the dialog again, and the reset it would have done runs here. That reset
    // restores the intro, so a message for this showing must be set after show().
    if (m_fadingOut) {
        Tweener::instance().killTweensOf(*this);
        m_fadingOut = false;
        hideComplete();
    }
    setVisible(true);
    Tweener::instance().to(*this, FADE_SECONDS, TweenProperties{.alpha = 1});
}

void DialogFrame::hide(double delaySeconds)
{
    if (!m_built) return;
    // Set at once, so isShown() is false during the delay as well, while visible() stays true and
    // keys are still held until the fade ends.
    m_fadingOut = true;
    Tweener::instance().to(*this, FADE_SECONDS, TweenProperties{.alpha = 0}, ease::linear, delaySeconds, [this] {
        m_fadingOut = false;
        setVisible(false);
        hideComplete();
    });
}

void DialogFrame::hideComplete()
{
    m_message = configText(m_look.introKey);
    m_messageText->setText(m_message);
    for (const auto& input : m_inputs) input->reset();
    for (const auto& entry : m_buttons) {
        entry.second->setDisable(false);
        entry.second->setVisible(true);
    }
    // The derived reset runs before draw(), so that rows it shows or hides count in the new
    // layout.
    onReset();
    draw();
}

void DialogFrame::dismiss()
{
    if (button(CLOSE_BUTTON)) onButton(CLOSE_BUTTON);
    else hide();
}

// Searches depth first from the last child, which is drawn on top, and tries a node after its
// children. An invisible node rules out its whole subtree, and a dialog fading out is passed over
// for one beneath it.
DialogFrame* DialogFrame::topmostShown(DisplayObject& root)
{
    if (!root.visible()) return nullptr;
    const auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
    for (int index = container ? container->numChildren() - 1 : -1; index >= 0; --index) {
        if (DialogFrame* found = topmostShown(*container->getChildAt(index))) return found;
    }
    auto* dialog = dynamic_cast<DialogFrame*>(&root);
    return dialog && dialog->isShown() ? dialog : nullptr;
}

void DialogFrame::onKey(KeyboardEvent& event)
{
    if (!visible()) return;
    // Comes before the type check, so key releases stay inside the dialog too.
    event.stopPropagation();
    if (event.type() != KeyboardEvent::KEY_DOWN) return;
    if (event.keyCode() == KeyboardEvent::TAB) focusInput(event.shiftKey());
    else if (event.keyCode() == KeyboardEvent::ENTER) pressMainButton();
}

// Keys that reach the stage while the dialog shows had no field of a dialog to go to (nothing has the focus):
// they are not the builder's behind the cover. A Tab among them goes to the first input of the topmost dialog
// (Shift+Tab to the last).
void DialogFrame::onStageKey(KeyboardEvent& event)
{
    if (!visible() || !stage()) return;
    // Stopping plain propagation would still let the stage's other listeners run, as they sit on
    // the same object.
    event.stopImmediatePropagation();
    if (!isShown() || event.type() != KeyboardEvent::KEY_DOWN || event.keyCode() != KeyboardEvent::TAB) return;
    // With several dialogs visible, the one whose listener runs first need not be the one on top,
    // so the topmost is looked up.
    if (DialogFrame* top = topmostShown(*stage())) top->focusInput(event.shiftKey());
}

// The order is the inputs' order in the dialog; inputs a step of the dialog hides are passed over.
void DialogFrame::focusInput(bool backwards)
{
    Stage* onStage = stage();
    std::vector<TextFieldPtr> fields;
    for (const auto& input : m_inputs)
        if (input->visible()) fields.push_back(input->field());
    if (!onStage || fields.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(fields.size());
    const auto focused = std::find_if(fields.begin(), fields.end(),
                                      [&](const TextFieldPtr& field) { return field.get() == onStage->focus(); });
    std::ptrdiff_t next = backwards ? count - 1 : 0;
    // Wraps round at both ends. With three fields, Tab from the last gives (2 + 1) % 3 = 0 and
    // Shift+Tab from the first gives (0 + 2) % 3 = 2; adding count - 1 in place of subtracting 1
    // keeps the value from going negative.
    if (focused != fields.end()) next = (focused - fields.begin() + (backwards ? count - 1 : 1)) % count;
    const TextFieldPtr& field = fields[static_cast<std::size_t>(next)];
    // Focus goes first, because the input's focus handler may take its placeholder away and the
    // selection should span what is left.
    onStage->setFocus(field);
    field->setSelection(0, field->length());
}

// The last configured button counts even when it is hidden or disabled: then Return does nothing,
// and no other button takes its place.
void DialogFrame::pressMainButton()
{
    if (m_buttons.empty()) return;
    const auto& [name, main] = m_buttons.back();
    if (main->visible() && !main->disable()) onButton(name);
}

void DialogFrame::sendOnStage(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

}  // namespace qm
