#pragma once

#include "platform/display/Bitmap.h"

#include <cstdint>
#include <string>

namespace qm {

// A transparent bitmap stamped with parallel diagonal bands, such as the busy bar's scrolling stripes.
class Stripes : public Bitmap {
public:
    Stripes(int width, int height);
    ~Stripes() override;

    // Bands `stripeWidth` wide, `spacing` apart, rising to the right for "forward" or "up" and falling for
    // "back" or "down"; any other direction draws nothing.
    void drawStripes(const std::string& direction, double spacing, double stripeWidth = 1,
                     std::uint32_t color = 0xFFFFFF, double alpha = 1);
};

using StripesPtr = std::shared_ptr<Stripes>;

}  // namespace qm
