/*
 * Builds the caption from library art, starting hidden and transparent. Each setTitle makes a
 * fresh text field and fits the pill to its measured width, while show and hide only start alpha
 * tweens, show going by the title stored last.
 */
#include "picker/CarouselItemLabel.h"

#include "core/util/PixelRound.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "widgets/TextLook.h"

namespace qm {

CarouselItemLabel::CarouselItemLabel()
{
    ArtLibrary::instance().build(*this, ART);
    m_bg = getChildByName("bg_mc");
    setAlpha(0);
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

CarouselItemLabel::~CarouselItemLabel() = default;

void CarouselItemLabel::setTitle(const std::string& text)
{
    m_title = text;
    if (m_text) removeChild(m_text.get());
    m_text = TextLook::makeText(text, FONT_SIZE, TextLook::WHITE, "center");
    m_text->setFilters({TextLook::outline(TextLook::SOFT_OUTLINE_STRENGTH)});
    const double width = m_text->width();
    // Text 80 wide and 20 high goes to x -40 and y -54, so its middle lies 44 above the origin.
    m_text->setPosition(roundHalfUp(-width / 2), roundHalfUp(-TEXT_RISE - m_text->height() / 2));
    addChild(m_text);
    if (!m_bg) return;
    // The pill is drawn centred on the text's line; it keeps that centre as it grows.
    m_bg->setWidth(width + PILL_MARGIN);
    // For that text the pill is 110 wide and starts at -55.
    m_bg->setX(-m_bg->width() / 2);
}

void CarouselItemLabel::show()
{
    if (m_title.empty()) return;
    Tweener::instance().to(*this, FADE_SECONDS, {.alphaWithVisibility = 1});
}

void CarouselItemLabel::hide()
{
    Tweener::instance().to(*this, FADE_SECONDS, {.alphaWithVisibility = 0});
}

}  // namespace qm
