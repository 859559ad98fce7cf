#pragma once

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The row of page numbers under a grid of tiles: a leading text, then 1 ... n, the current number white and the
// others grey. A click on a number, or a request, makes that page current (wrapping at both ends) and announces
// it with PAGE_CHANGE on the paginator itself, whose data is the page number.
class Paginator : public Sprite {
public:
    static inline const std::string PAGE_CHANGE = "pageChange";
    static constexpr double FONT_SIZE = 15;
    static constexpr std::uint32_t GREY = 0xAAAAAA;
    static constexpr std::uint32_t CURRENT = 0xFFFFFF;
    static constexpr double TINT_SECONDS = 0.1;
    static constexpr double GAP = 5;

    Paginator();
    ~Paginator() override;

    void setTitle(const std::string& text);
    // Only the first call counts; the numbers are made when there are at least two pages.
    void config(int pages);
    int pages() const { return m_pages; }
    int currentPage() const { return m_currentPage; }
    // A page past the last is the first, one before the first the last; nothing happens with fewer than two
    // numbers. Announces the page even when it was current already.
    void changePage(int page);

    const TextFieldPtr& labelText() const { return m_labelText; }
    const std::vector<SpritePtr>& numbers() const { return m_holders; }

private:
    SpritePtr makeNumber(int page, double x);
    void tintNumber(int page, std::uint32_t color);

    int m_pages = 0;
    int m_currentPage = 1;
    TextFieldPtr m_labelText;
    std::vector<SpritePtr> m_holders;
    std::vector<TextFieldPtr> m_numberTexts;
};

using PaginatorPtr = std::shared_ptr<Paginator>;

}  // namespace qm
