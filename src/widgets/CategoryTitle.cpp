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
    m_pending.cancel();
    m_pending = Clock::instance().nextFrame(*this, [this] { showText(); });
}

void CategoryTitle::showText()
{
    auto pixels = std::make_shared<BitmapData>(static_cast<int>(std::ceil(m_field->width())),
                                               static_cast<int>(std::ceil(m_field->height())), true, 0x00000000);
    pixels->draw(*m_field, {}, nullptr, true);
    if (m_bitmap) removeChild(m_bitmap.get());
    m_bitmap = std::make_shared<Bitmap>(pixels, Bitmap::PixelSnapping::AUTO, true);
    m_bitmap->setPosition(-pixels->width() / 2.0, -pixels->height() / 2.0);
    addChild(m_bitmap);
}

}  // namespace qm
