/*
 * Builds a button face from frame art, icon and label, then draws that face twice into bitmaps, a
 * normal and a highlighted one. From the first render on, those two bitmaps are displayed and the
 * face serves as their drawing source. A title change renders the pair anew, while pointer roll
 * events cross-fade between them. The style must come before the title, because setting a style
 * does not render, and rendering needs the label.
 */
#include "widgets/BasicBtn.h"

#include "core/model/Model.h"
#include "core/util/Constants.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "core/util/PixelRound.h"
#include "widgets/FrameArt.h"
#include "widgets/TextLook.h"

#include <algorithm>

namespace qm {

namespace {

// Between the icon and the label, and the icon's extra room from the side.
constexpr double ICON_GAP = 2;

// Bitmap sizes are integers, while a width configured in the style comes out of the layout
// unrounded.
int wholePixels(double size)
{
    return static_cast<int>(roundHalfUp(size));
}

}  // namespace

BasicBtn::BasicBtn() : m_face(std::make_shared<Sprite>()), m_frameArt(ArtLibrary::instance().create(FRAME_ART))
{
    if (m_frameArt) m_face->addChild(m_frameArt);
    addChild(m_face);
    setMouseChildren(false);
    setUseHandCursor(true);
    addEventListener(MouseEvent::ROLL_OVER, this, &BasicBtn::onRollOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &BasicBtn::onRollOut);
    addEventListener(MouseEvent::CLICK, this, &BasicBtn::onClick);
}

BasicBtn::~BasicBtn() = default;

std::shared_ptr<BasicBtn> BasicBtn::configured(const std::string& controlPath)
{
    auto button = std::make_shared<BasicBtn>();
    const SizeObject style = Model::instance().appConfig().sizeObject(controlPath);
    button->setSizeObject(style);
    button->setBtnTitle(style.label);
    return button;
}

// The new style reaches the screen at the next render, usually through setBtnTitle. An icon name
// without art leaves m_icon null, and the layout then treats the button as text-only.
void BasicBtn::setSizeObject(const SizeObject& style)
{
    m_sizeObject = style;
    if (m_icon) m_face->removeChild(m_icon.get());
    m_icon = style.icon.empty() ? nullptr : ArtLibrary::instance().create(style.icon);
    if (!m_icon) return;
    m_icon->gotoFrame(1);
    m_icon->setFilters({TextLook::outline()});
    // Index 1 puts the icon just above the frame art; the label is appended later and so lies over
    // both.
    m_face->addChildAt(m_icon, m_frameArt ? 1 : 0);
}

void BasicBtn::setBtnTitle(const std::string& title)
{
    m_title = title;
    // A missing style or a font size of zero or less falls back to DEFAULT_FONT_SIZE.
    const int styleSize = m_sizeObject ? m_sizeObject->fontSize : 0;
    if (m_label) m_face->removeChild(m_label.get());
    m_label = TextLook::makeText(title, styleSize > 0 ? styleSize : DEFAULT_FONT_SIZE, TextLook::WHITE, "left");
    m_face->addChild(m_label);
    render();
}

void BasicBtn::setDisable(bool value)
{
    m_disabled = value;
    // This dims the button as a whole, apart from the alphas of the two looks, so fades and new
    // renders leave it in place.
    setAlpha(value ? DISABLED_ALPHA : 1);
    setMouseEnabled(!value);
}

bool BasicBtn::isSoundSwitch() const
{
    return m_icon && m_sizeObject && m_sizeObject->icon == SOUND_ICON;
}

void BasicBtn::render()
{
    if (isSoundSwitch()) m_icon->gotoFrame(Model::instance().mute() ? SOUND_OFF_FRAME : SOUND_ON_FRAME);
    // Braced initialisation runs in order, so the width is laid out before the height; both must
    // be known before the frame art is fitted and drawn.
    const Frame frame{layOutHorizontally(), layOutVertically()};
    sizeFrameArt(frame);
    const std::uint32_t color = m_sizeObject ? m_sizeObject->color : 0;
    BitmapPtr off = drawLook(frame, color, false);
    BitmapPtr over = drawLook(frame, TextLook::HIGHLIGHT, true);
    showLooks(std::move(off), std::move(over));
}

// A positive style width is kept and the content centred in it; otherwise the width grows from the
// content plus hspace on both sides.
double BasicBtn::layOutHorizontally()
{
    const SizeObject style = m_sizeObject.value_or(SizeObject{});
    const double labelWidth = m_label->width();
    const bool hasText = !m_label->text().empty();
    const double iconWidth = m_icon ? m_icon->width() : 0;
    if (style.width > 0) {
        if (!m_icon) {
            m_label->setX(roundHalfUp(style.width / 2 - labelWidth / 2));
            return style.width;
        }
        // ICON_GAP is not counted in the centring: with width 100, icon 20 and label 40, the icon
        // goes to 20 and the label to 42.
        m_icon->setX(roundHalfUp(style.width / 2 - (labelWidth + iconWidth) / 2));
        if (hasText) m_label->setX(m_icon->x() + iconWidth + ICON_GAP);
        return style.width;
    }
    if (!m_icon) {
        // With hspace 10 and a label 40 wide, the label starts at 9 and the frame is 9 + 40 + 10 +
        // 1 = 60 wide.
        m_label->setX(style.hspace - 1);
        return roundHalfUp(m_label->x() + labelWidth + style.hspace + 1);
    }
    m_icon->setX(style.hspace + ICON_GAP);
    if (hasText) m_label->setX(m_icon->x() + iconWidth + ICON_GAP);
    // With an empty label the icon's right edge decides: hspace 10 and an icon 20 wide give 12 +
    // 20 + 10 = 42.
    return std::max(roundHalfUp(m_label->x() + labelWidth + style.hspace),
                    roundHalfUp(m_icon->x() + iconWidth + style.hspace));
}

double BasicBtn::layOutVertically()
{
    const double vspace = m_sizeObject ? m_sizeObject->vspace : 0;
    m_label->setY(vspace);
    const double textHeight = m_label->text().empty() ? EMPTY_TEXT_HEIGHT : m_label->textHeight();
    // An empty label with vspace 5 gives 10 + 27.35 + 3 = 40.35, rounded to 40.
    const double height = roundHalfUp(2 * vspace + textHeight + 3);
    if (m_icon) m_icon->setY(roundHalfUp(height / 2 - m_icon->height() / 2));
    return height;
}

void BasicBtn::sizeFrameArt(const Frame& frame)
{
    if (m_frameArt) FrameArt::fit(*m_frameArt, frame.width, frame.height);
}

// Both looks share the same parts, so each call sets tint and filters afresh, including clearing
// what the highlighted look left behind.
BitmapPtr BasicBtn::drawLook(const Frame& frame, std::uint32_t frameColor, bool highlighted)
{
    if (const auto bg = m_frameArt ? m_frameArt->getChildByName("bg") : nullptr)
        bg->setColorTransform(ColorTransform::tint(frameColor));
    for (DisplayObject* part : {static_cast<DisplayObject*>(m_label.get()), static_cast<DisplayObject*>(m_icon.get())}) {
        if (!part) continue;
        part->setColorTransform(highlighted ? ColorTransform::tint(TextLook::DARK) : ColorTransform{});
        part->setFilters(highlighted ? std::vector<std::shared_ptr<Filter>>{}
                                     : std::vector<std::shared_ptr<Filter>>{TextLook::outline()});
    }
    auto pixels = std::make_shared<BitmapData>(wholePixels(frame.width), wholePixels(frame.height), true, 0x00000000);
    pixels->draw(*m_face, {}, nullptr, true);
    return std::make_shared<Bitmap>(std::move(pixels), Bitmap::PixelSnapping::AUTO, true);
}

void BasicBtn::showLooks(BitmapPtr off, BitmapPtr over)
{
    for (const BitmapPtr& look : {m_off, m_over}) {
        if (!look) continue;
        // A fade still running on an old look is ended before that look is dropped.
        Tweener::instance().killTweensOf(*look);
        removeChild(look.get());
    }
    removeChild(m_face.get());
    m_off = std::move(off);
    m_over = std::move(over);
    // A new pair starts in the off state, even when the pointer is already over the button.
    m_over->setAlpha(0);
    m_over->setVisible(false);
    addChild(m_off);
    addChild(m_over);
}

void BasicBtn::fadeLooks(double overAlpha, double seconds)
{
    // Before the first title there are no looks to fade.
    if (!m_off) return;
    Tweener& tweens = Tweener::instance();
    tweens.to(*m_off, seconds, {.alphaWithVisibility = 1 - overAlpha});
    tweens.to(*m_over, seconds, {.alphaWithVisibility = overAlpha});
}

void BasicBtn::onRollOver(MouseEvent&)
{
    Model& model = Model::instance();
    // Outside the FLAG_SHIP environment the over look is given zero seconds to appear; rolling out
    // takes BTN_OVER_TIME everywhere.
    fadeLooks(1, model.environment() == Model::FLAG_SHIP ? Constants::BTN_OVER_TIME : 0);
    model.playSound("btnOver");
}

void BasicBtn::onRollOut(MouseEvent&)
{
    fadeLooks(0, Constants::BTN_OVER_TIME);
}

void BasicBtn::onClick(MouseEvent&)
{
    Model& model = Model::instance();
    if (isSoundSwitch()) {
        model.setMute(!model.mute());
        // The icon's frame is chosen while rendering, so the mute state has to change first.
        // Without a label the layout cannot run.
        if (m_label) render();
    }
    model.playSound("btnClick");
}

}  // namespace qm
