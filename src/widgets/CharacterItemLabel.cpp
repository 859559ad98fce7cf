/*
 * Keeps one outlined text field centred on the sprite's origin, and stores positions for its
 * owner.
 */
#include "widgets/CharacterItemLabel.h"

#include "widgets/TextLook.h"

#include <cmath>

namespace qm {

CharacterItemLabel::CharacterItemLabel()
{
    setMouseEnabled(false);
    setMouseChildren(false);
}

CharacterItemLabel::~CharacterItemLabel() = default;

// Replaces the whole field. A width of 75.6 is cut to 75, halved to -37.5 and floored to x = -38.
void CharacterItemLabel::setTitle(const std::string& title)
{
    if (m_labelText) removeChild(m_labelText.get());
    m_labelText = TextLook::makeText(title, FONT_SIZE, TextLook::HIGHLIGHT, "center");
    m_labelText->setFilters({TextLook::outline(TextLook::SOFT_OUTLINE_STRENGTH)});
    // Whole pixels keep the text crisp; the centred auto-size keeps later texts on the same centre.
    m_labelText->setPosition(std::floor(-std::trunc(m_labelText->width()) / 2),
                             std::floor(-std::trunc(m_labelText->height()) / 2));
    addChild(m_labelText);
}

void CharacterItemLabel::setText(const std::string& text)
{
    // Without a title yet, an empty one creates the field and its centre first.
    if (!m_labelText) setTitle({});
    m_labelText->setText(text);
}

void CharacterItemLabel::setHomeValues()
{
    m_homeX = x();
    m_homeY = y();
}

}  // namespace qm
