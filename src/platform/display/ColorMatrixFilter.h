#pragma once

#include "platform/display/Filter.h"

#include <array>
#include <cstdint>

namespace qm {

// A 4x5 matrix on un-premultiplied RGBA: each output channel is a weighted sum of R, G, B, A plus an offset
// in 0..255 units, clamped. Rows are R, G, B, A.
class ColorMatrixFilter : public Filter {
public:
    using Values = std::array<double, 20>;

    static Values identity();

    explicit ColorMatrixFilter(const Values& matrix = identity()) : m_matrix(matrix) {}

    std::shared_ptr<Filter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }

    const Values& matrix() const { return m_matrix; }
    // Applies to an un-premultiplied 0xAARRGGBB pixel.
    std::uint32_t apply(std::uint32_t argb) const;

private:
    Values m_matrix;
};

}  // namespace qm
