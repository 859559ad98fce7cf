/*
 * Builds the icon's art the first time it is added to a stage, keeps a bitmap of its palette art
 * and makes a click on the icon open the colour screen registered in Model.
 */
#include "character/ColorPicker.h"

#include "character/ColorPickerScrim.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"

#include <algorithm>
#include <cmath>

namespace qm {

ColorPicker::ColorPicker()
{
    addEventListener(Event::ADDED_TO_STAGE, this, &ColorPicker::onAdded);
}

ColorPicker::~ColorPicker() = default;

void ColorPicker::onAdded(Event&)
{
    // The picker can be added to a stage again; a second build would double the art and the click
    // listener.
    if (!m_built) build();
}

void ColorPicker::build()
{
    m_built = true;
    ArtLibrary::instance().build(*this, ART);
    if (const auto palette = getChildByName("palette")) {
        palette->setVisible(false);
        // Rounded up so that a fractional edge is not cut off, and at least 1 so that the bitmap
        // has a size: 24.2 gives 25, 0 gives 1.
        auto pixels = std::make_shared<BitmapData>(std::max(1, static_cast<int>(std::ceil(palette->width()))),
                                                   std::max(1, static_cast<int>(std::ceil(palette->height()))),
                                                   true, 0x00000000);
        pixels->draw(*palette);
        m_paletteCopy = std::make_shared<Bitmap>(pixels);
        m_paletteCopy->setPosition(PALETTE_COPY_AT, PALETTE_COPY_AT);
        m_paletteCopy->setScale(0);
        addChild(m_paletteCopy);
    }
    DisplayObject* button = icon();
    if (!button) return;
    button->setUseHandCursor(true);
    button->addEventListener(MouseEvent::CLICK, *this, "open", [](Event&) {
        // Looked up at the click, so the icon may be built before the screen is.
        if (const auto screen = Model::instance().colorPickerScrim()) screen->activate();
    });
}

}  // namespace qm
