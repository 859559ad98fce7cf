#pragma once

#include "platform/display/Filter.h"

#include <cstdint>

namespace qm {

// An outer glow: the node's alpha, blurred by a box of blurX x blurY pixels `quality` times, multiplied by
// `strength` (0..255; 255 gives a hard outline) and `alpha`, filled with `color` and drawn under the node.
class GlowFilter : public Filter {
public:
    GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
               double strength = 2, int quality = 1);

    std::shared_ptr<Filter> clone() const override { return std::make_shared<GlowFilter>(*this); }

    std::uint32_t color() const { return m_color; }
    double alpha() const { return m_alpha; }
    double blurX() const { return m_blurX; }
    double blurY() const { return m_blurY; }
    double strength() const { return m_strength; }
    int quality() const { return m_quality; }

private:
    std::uint32_t m_color;
    double m_alpha;
    double m_blurX;
    double m_blurY;
    double m_strength;
    int m_quality;
};

}  // namespace qm
