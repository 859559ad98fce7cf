#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"

#include <string>

namespace qm {

// The large white outlined title of a picker page, the gallery and the compositor, centred on its own origin.
// It shows its text as a bitmap from the frame tick after the text is set; until then it is empty.
class CategoryTitle : public Sprite {
public:
    static constexpr double FONT_SIZE = 39;

    CategoryTitle();
    ~CategoryTitle() override;

    // A later text replaces the shown one on the next frame tick.
    void setText(const std::string& text);

    // The bitmap shown, or nullptr before the first rendering.
    const BitmapPtr& bitmap() const { return m_bitmap; }

private:
    void showText();

    TextFieldPtr m_field;
    BitmapPtr m_bitmap;
    ScheduledCall m_pending;
};

using CategoryTitlePtr = std::shared_ptr<CategoryTitle>;

}  // namespace qm
