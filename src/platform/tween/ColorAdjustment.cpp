/*
 * Builds color matrices of 4 rows by 5 columns, stored row by row, with the fifth column as an
 * offset on the 0 to 255 scale. The matrix method merges a colorize and a contrast step into one.
 */
#include "platform/tween/ColorAdjustment.h"

namespace qm {

namespace {

// Rec. 709 luminance weights, so a colorized picture keeps its perceived lightness.
constexpr double LUMINANCE_RED = 0.212671;
constexpr double LUMINANCE_GREEN = 0.715160;
constexpr double LUMINANCE_BLUE = 0.072169;
constexpr int COLUMNS = 5;

double channel(std::uint32_t rgb, int shift)
{
    return static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
}

}  // namespace

ColorAdjustment::Values ColorAdjustment::identityMatrix()
{
    Values m{};
    for (int row = 0; row < 4; ++row) m[row * COLUMNS + row] = 1;
    return m;
}

// Blends from identity at amount 0 to pure tone at 1, where white becomes rgb itself because the
// weights add up to 1.
ColorAdjustment::Values ColorAdjustment::colorizeMatrix(std::uint32_t rgb, double amount)
{
    const double tone[3] = {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)};
    const double weights[3] = {LUMINANCE_RED, LUMINANCE_GREEN, LUMINANCE_BLUE};
    Values m = identityMatrix();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[row * COLUMNS + column] = (row == column ? 1 - amount : 0) + amount * tone[row] * weights[column];
    return m;
}

ColorAdjustment::Values ColorAdjustment::contrastMatrix(double factor)
{
    Values m = identityMatrix();
    for (int row = 0; row < 3; ++row) {
        m[row * COLUMNS + row] = factor;
        // Keeps 128 fixed: with factor 2 the offset is -128, so 128 stays 128 and 100 becomes 72.
        m[row * COLUMNS + 4] = 128 * (1 - factor);
    }
    return m;
}

// The result applies inner first, then outer; swapping them changes the outcome.
ColorAdjustment::Values ColorAdjustment::combine(const Values& outer, const Values& inner)
{
    // As 5x5 matrices whose last row is (0 0 0 0 1), so the offsets of `inner` pass through `outer`.
    Values m{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Only the offset column picks up outer's own offset.
            double sum = column == 4 ? outer[row * COLUMNS + 4] : 0;
            for (int k = 0; k < 4; ++k) sum += outer[row * COLUMNS + k] * inner[k * COLUMNS + column];
            m[row * COLUMNS + column] = sum;
        }
    }
    return m;
}

ColorAdjustment::Values ColorAdjustment::matrix() const
{
    return combine(contrastMatrix(contrast), colorizeMatrix(colorizeColor, colorizeAmount));
}

}  // namespace qm
