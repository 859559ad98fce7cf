#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/GlowFilter.h"
#include "platform/text/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

// The look every widget text shares: the extra-bold face, tight letter spacing and a black outline glow,
// and the colours of the interface.
class TextLook {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t HIGHLIGHT = 0xFFCC00;
    // Text and icons over the highlight.
    static constexpr std::uint32_t DARK = 0x373736;
    static constexpr double LETTER_SPACING = -1.5;
    // A hard outline; the yellow item labels use a soft one.
    static constexpr double OUTLINE_STRENGTH = 255;
    static constexpr double SOFT_OUTLINE_STRENGTH = 16;

    // A black glow of 2 by 2 pixels at full opacity.
    static std::shared_ptr<GlowFilter> outline(double strength = OUTLINE_STRENGTH);
    // A text field in the interface face of the font bank (the default face until the bank is configured),
    // auto-sized about `autoSize` ("left", "center"...).
    static TextFieldPtr makeText(const std::string& text, double size, std::uint32_t color,
                                 const std::string& autoSize);
    // The field drawn with smoothing into a transparent picture of its size (whole pixels, rounded up),
    // which is shown in its place: texts are drawn once per change, not at every frame.
    static BitmapPtr picture(const TextField& field);
};

}  // namespace qm
