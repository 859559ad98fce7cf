#pragma once

#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"

#include <string>

namespace qm {

// The roll-over caption of a carousel tile: a white outlined line on a pill that grows with the text, fading in
// and out as a whole. It takes no pointer input, and with an empty text it never shows.
class CarouselItemLabel : public ArtSymbol {
public:
    static inline const std::string ART = "CarouselItemLabel";
    static constexpr double FONT_SIZE = 15;
    static constexpr double FADE_SECONDS = 0.25;
    // The text's centre sits this far above the caption's origin; the pill is this much wider than the text.
    static constexpr double TEXT_RISE = 44;
    static constexpr double PILL_MARGIN = 30;

    CarouselItemLabel();
    ~CarouselItemLabel() override;

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& text);

    // Fades in, unless the text is empty.
    void show();
    void hide();

    const TextFieldPtr& text() const { return m_text; }
    DisplayObject* background() const { return m_bg.get(); }

private:
    std::string m_title;
    TextFieldPtr m_text;
    DisplayObjectPtr m_bg;
};

using CarouselItemLabelPtr = std::shared_ptr<CarouselItemLabel>;

}  // namespace qm
