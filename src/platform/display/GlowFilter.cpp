/*
 * Forces each glow setting into its working range as the filter is built, so the getters hand back
 * usable values: quality 20 becomes 15, alpha -1 becomes 0.
 */
#include "platform/display/GlowFilter.h"

#include <algorithm>

namespace qm {

GlowFilter::GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY, double strength, int quality)
    : m_color(color & 0xFFFFFF),
      m_alpha(std::clamp(alpha, 0.0, 1.0)),
      m_blurX(std::max(blurX, 0.0)),
      m_blurY(std::max(blurY, 0.0)),
      m_strength(std::clamp(strength, 0.0, 255.0)),
      m_quality(std::clamp(quality, 0, 15))
{
}

}  // namespace qm
