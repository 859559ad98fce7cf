#include "platform/display/ColorMatrixFilter.h"

namespace qm {

namespace {

// std::round (half away from zero) clamped to a channel, without a library call: this runs for every new
// colour of a filtered layer. Below 2^52 the fraction v - whole is exact.
std::uint32_t channelValue(double v)
{
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    const auto whole = static_cast<std::uint32_t>(v);
    return whole + (v - whole >= 0.5 ? 1u : 0u);
}

}  // namespace

ColorMatrixFilter::Values ColorMatrixFilter::identity()
{
    return {1, 0, 0, 0, 0,  //
            0, 1, 0, 0, 0,  //
            0, 0, 1, 0, 0,  //
            0, 0, 0, 1, 0};
}

std::uint32_t ColorMatrixFilter::apply(std::uint32_t argb) const
{
    const double in[4] = {static_cast<double>((argb >> 16) & 0xFF), static_cast<double>((argb >> 8) & 0xFF),
                          static_cast<double>(argb & 0xFF), static_cast<double>(argb >> 24)};
    std::uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        const double* m = &m_matrix[static_cast<std::size_t>(row) * 5];
        const double v = m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4];
        out[row] = channelValue(v);
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

}  // namespace qm
