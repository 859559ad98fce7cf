/*
 * Makes the widgets' texts: makeText gathers options for the shared drawing helper, outline gives
 * the glow, and picture turns a finished field into a bitmap.
 */
#include "widgets/TextLook.h"

#include "core/device/FontBank.h"
#include "core/util/TextFieldUtils.h"
#include "platform/display/BitmapData.h"

#include <cmath>

namespace qm {

std::shared_ptr<GlowFilter> TextLook::outline(double strength)
{
    return std::make_shared<GlowFilter>(0x000000, 1, 2, 2, strength);
}

TextFieldPtr TextLook::makeText(const std::string& text, double size, std::uint32_t color, const std::string& autoSize)
{
    PropertyRecord options{{"size", size},
                           {"color", static_cast<int>(color)},
                           {"letterSpacing", LETTER_SPACING},
                           {"autoSize", autoSize}};
    // While the bank has no face, the option is left out of the record altogether.
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    return TextFieldUtils::drawText(text, options);
}

BitmapPtr TextLook::picture(const TextField& field)
{
    // Rounding up keeps the last partial pixel: a field 40.2 wide gets a picture 41 wide.
    auto pixels = std::make_shared<BitmapData>(static_cast<int>(std::ceil(field.width())),
                                               static_cast<int>(std::ceil(field.height())), true, 0x00000000);
    pixels->draw(field, {}, nullptr, true);
    return std::make_shared<Bitmap>(pixels, Bitmap::PixelSnapping::AUTO, true);
}

}  // namespace qm
