#pragma once

#include "platform/display/Bitmap.h"
#include "platform/media/ArtSymbol.h"

#include <string>

namespace qm {

class Event;

// The small palette icon of the web builder: a click on it opens the colour screen.
class ColorPicker : public ArtSymbol {
public:
    static inline const std::string ART = "ColorPicker";
    // Where the picture of the palette art lies; it is kept at scale 0 and never shows.
    static constexpr double PALETTE_COPY_AT = 25;

    ColorPicker();
    ~ColorPicker() override;

    DisplayObject* icon() const { return getChildByName("icon").get(); }
    const BitmapPtr& paletteCopy() const { return m_paletteCopy; }

private:
    void onAdded(Event& event);
    void build();

    bool m_built = false;
    BitmapPtr m_paletteCopy;
};

}  // namespace qm
