/*
 * Draws a menu entry as a label picture over a background and tweens the two as the pointer comes
 * and goes. A new title or width draws the label afresh and sizes the background to the wrapped
 * text, so an owner should read the entry's height after both are set. Selection changes only the
 * label's resting colour, to which the entry returns when the pointer leaves.
 */
#include "screens/SubNavBtn.h"

#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "core/util/TextFieldUtils.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "widgets/TextLook.h"

namespace qm {

namespace {

constexpr double LEADING = -2;

// The second value is the strength of the tint: 1 covers the label with the highlight colour, 0
// leaves it white as drawn.
TweenProperties::Tint labelTint(bool selected)
{
    return selected ? TweenProperties::Tint{TextLook::HIGHLIGHT, 1} : TweenProperties::Tint{TextLook::WHITE, 0};
}

}  // namespace

SubNavBtn::SubNavBtn() : m_background(ArtLibrary::instance().create(BACKGROUND_ART))
{
    if (m_background) {
        m_background->setAlpha(0);
        addChild(m_background);
    }
    // The label and background take no pointer events themselves, so the entry acts as one target.
    setMouseChildren(false);
    setUseHandCursor(true);
    addEventListener(MouseEvent::ROLL_OVER, this, &SubNavBtn::onRollOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &SubNavBtn::onRollOut);
    addEventListener(MouseEvent::CLICK, this, &SubNavBtn::onClick);
}

SubNavBtn::~SubNavBtn() = default;

void SubNavBtn::setBtnTitle(const std::string& title)
{
    m_title = title;
    draw();
}

void SubNavBtn::setBtnWidth(double width)
{
    m_width = width;
    draw();
}

void SubNavBtn::setSelected(bool value)
{
    m_selected = value;
    // Puts out the rollover light too, even if the pointer is still over the entry.
    if (m_background) Tweener::instance().to(*m_background, FADE_SECONDS, {.alpha = 0});
    tintLabel(0);
}

double SubNavBtn::entryHeight() const
{
    return m_background ? m_background->height() : 0;
}

// The label is drawn once into a picture; the text field itself is not shown.
void SubNavBtn::draw()
{
    PropertyRecord options{{"size", m_fontSize},
                           {"color", static_cast<int>(TextLook::WHITE)},
                           {"align", "center"},
                           {"leading", LEADING},
                           {"letterSpacing", 0},
                           {"wordWrap", true},
                           {"autoSize", "center"}};
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    const TextFieldPtr field = TextFieldUtils::drawText(m_title, options);
    field->setWidth(m_width);

    if (m_label) {
        // A tween still running would go on working on the picture that is being thrown away.
        Tweener::instance().killTweensOf(*m_label);
        removeChild(m_label.get());
    }
    m_label = TextLook::picture(*field);
    m_label->setY(m_vSpace - 2);
    addChild(m_label);
    // A new picture is plain white, so the selected colour has to be put on again.
    tintLabel(0);
    if (m_background) {
        m_background->setWidth(m_width);
        // With a vSpace of 5 and text 30 high this is 2 * 5 + 30 + 2 = 42.
        m_background->setHeight(roundHalfUp(2 * m_vSpace + field->textHeight() + 2));
    }
}

void SubNavBtn::tintLabel(double seconds)
{
    // An entry can be selected before it has a title; draw then applies the colour.
    if (!m_label) return;
    Tweener::instance().to(*m_label, seconds, {.tint = labelTint(m_selected)});
}

void SubNavBtn::onRollOver(MouseEvent&)
{
    Tweener& tweens = Tweener::instance();
    if (m_background) tweens.to(*m_background, FADE_SECONDS, {.alpha = 1});
    if (m_label) tweens.to(*m_label, FADE_SECONDS, {.tint = TweenProperties::Tint{TextLook::DARK, 1}});
}

void SubNavBtn::onRollOut(MouseEvent&)
{
    if (m_background) Tweener::instance().to(*m_background, FADE_SECONDS, {.alpha = 0});
    tintLabel(FADE_SECONDS);
}

void SubNavBtn::onClick(MouseEvent&)
{
    Model::instance().playSound("btnClick");
}

}  // namespace qm
