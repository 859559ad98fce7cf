/*
 * Lays out a clickable row of page numbers after a leading text and keeps one of them highlighted.
 * Call setTitle() before config(): config() measures the text once to place the numbers, and a
 * later title does not move them. Clicks and outside requests both end in changePage(), which
 * recolours the row and dispatches PAGE_CHANGE.
 */
#include "picker/Paginator.h"

#include "core/events/DataEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/tween/Tweener.h"
#include "widgets/TextLook.h"

namespace qm {

Paginator::Paginator() = default;

Paginator::~Paginator() = default;

void Paginator::setTitle(const std::string& text)
{
    if (m_labelText) removeChild(m_labelText.get());
    m_labelText = TextLook::makeText(text, FONT_SIZE, GREY, "center");
    m_labelText->setFilters({TextLook::outline(TextLook::SOFT_OUTLINE_STRENGTH)});
    m_labelText->setX(0);
    addChild(m_labelText);
}

void Paginator::config(int pages)
{
    // A single page is remembered too, so config(1) blocks a later config(5), while config(0)
    // leaves the next call free to count.
    if (m_pages != 0) return;
    m_pages = pages;
    if (pages < 2) return;
    double x = (m_labelText ? m_labelText->width() : 0) + GAP;
    for (int page = 1; page <= pages; ++page) {
        const SpritePtr holder = makeNumber(page, x);
        x += holder->width() + GAP;
    }
    tintNumber(1, CURRENT);
}

SpritePtr Paginator::makeNumber(int page, double x)
{
    auto holder = std::make_shared<Sprite>();
    holder->setUseHandCursor(true);
    holder->setMouseChildren(false);
    holder->setFilters({TextLook::outline(TextLook::SOFT_OUTLINE_STRENGTH)});
    TextFieldPtr number = TextLook::makeText(std::to_string(page), FONT_SIZE, GREY, "left");
    holder->addChild(number);
    holder->setX(x);
    holder->addEventListener(MouseEvent::CLICK, *this, "page" + std::to_string(page),
                             [this, page](Event&) { changePage(page); });
    addChild(holder);
    m_holders.push_back(holder);
    m_numberTexts.push_back(number);
    return holder;
}

// Pages count from 1 and the vector from 0; at() throws for a page without a number.
void Paginator::tintNumber(int page, std::uint32_t color)
{
    Tweener::instance().to(*m_numberTexts.at(page - 1), TINT_SECONDS, {.tint = TweenProperties::Tint{color, 1}});
}

void Paginator::changePage(int page)
{
    const int count = static_cast<int>(m_holders.size());
    if (count < 2) return;
    if (page > count) page = 1;
    if (page < 1) page = count;
    // Stored before the dispatch, so a listener that asks currentPage() gets the new page. With 5
    // numbers, 6 has become 1 here and 0 has become 5.
    m_currentPage = page;
    for (int number = 1; number <= count; ++number) tintNumber(number, GREY);
    tintNumber(page, CURRENT);
    DataEvent changed(PAGE_CHANGE, std::to_string(page));
    dispatchEvent(changed);
}

}  // namespace qm
