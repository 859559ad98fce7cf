/*
 * Turns a text into a centred bitmap in two steps: setText prepares the field, and the next frame
 * tick swaps the picture.
 */
#include "widgets/CategoryTitle.h"

#include "widgets/TextLook.h"

#include <cmath>

namespace qm {

CategoryTitle::CategoryTitle()
{
    setMouseChildren(false);
}

CategoryTitle::~CategoryTitle() = default;

void CategoryTitle::setText(const std::string& text)
{
    m_field = TextLook::makeText(text, FONT_SIZE, TextLook::WHITE, "left");
    setFilters({TextLook::outline()});
    // Several texts set within one tick thus lead to a single rendering, of the last one.
    m_pending.cancel();
    m_pending = Clock::instance().nextFrame(*this, [this] { showText(); });
}

void CategoryTitle::showText()
{
    if (m_bitmap) removeChild(m_bitmap.get());
    m_bitmap = TextLook::picture(*m_field);
    m_bitmap->setPosition(-m_bitmap->width() / 2.0, -m_bitmap->height() / 2.0);
    addChild(m_bitmap);
}

}  // namespace qm
