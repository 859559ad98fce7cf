/*
 * Turns the goals that are set into a mask of channel bits. Goals that drive the same thing share
 * a bit, so x with width gives 1 | 4 = 5.
 */
#include "platform/tween/TweenProperties.h"

namespace qm {

unsigned TweenProperties::channels() const
{
    unsigned result = 0;
    const auto claim = [&result](bool present, unsigned channel) {
        if (present) result |= channel;
    };
    // A curve moves both axes, even when only one end coordinate is given.
    claim(x.has_value() || !bezier.empty(), X);
    claim(y.has_value() || !bezier.empty(), Y);
    claim(scaleX.has_value() || width.has_value(), SCALE_X);
    claim(scaleY.has_value() || height.has_value(), SCALE_Y);
    claim(rotation.has_value(), ROTATION);
    claim(alpha.has_value() || alphaWithVisibility.has_value(), ALPHA);
    claim(tint.has_value(), TINT);
    claim(glow.has_value(), GLOW);
    claim(colorize.has_value(), COLORIZE);
    claim(contrast.has_value(), CONTRAST);
    return result;
}

}  // namespace qm
