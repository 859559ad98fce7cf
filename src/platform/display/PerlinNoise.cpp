/*
 * Computes gradient noise from a table shuffled by the seed. For each octave, sample() scales the
 * pixel to lattice coordinates, and noise() blends the gradients of the four surrounding lattice
 * points. The table is written only in the constructor, so sampling depends on nothing but the
 * seed and the arguments.
 */
#include "platform/display/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qm {

namespace {

// Eases 0..1 with zero slope at both ends, so neighbouring cells join without a crease; fade(0.5)
// is 0.5.
double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double t, double a, double b)
{
    return a + t * (b - a);
}

int wrap(int cell, int period)
{
    // In C++ the remainder takes the dividend's sign, so negatives are shifted up: cell -1 with
    // period 4 gives 3. A period of 0 leaves the cell alone.
    if (period <= 0) return cell;
    const int r = cell % period;
    return r < 0 ? r + period : r;
}

}  // namespace

PerlinNoise::PerlinNoise(int seed)
{
    std::array<std::uint8_t, 256> order;
    std::iota(order.begin(), order.end(), 0);
    // A fixed linear congruential generator: the same seed gives the same noise on every machine.
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1013904223u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped.
        std::swap(order[i], order[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
    }
    for (int i = 0; i < 512; ++i) m_permutation[i] = order[i & 255];
}

double PerlinNoise::gradient(int cellX, int cellY, double dx, double dy) const
{
    const int hash = m_permutation[(m_permutation[cellX & 255] + cellY) & 511] & 7;
    static constexpr double directions[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                                {0.7071, 0.7071}, {-0.7071, 0.7071}, {0.7071, -0.7071},
                                                {-0.7071, -0.7071}};
    return directions[hash][0] * dx + directions[hash][1] * dy;
}

double PerlinNoise::noise(double x, double y, int periodX, int periodY) const
{
    // Floor, unlike a cast, rounds down below zero as well: -0.25 lies in cell -1 at offset 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    // Only the lattice points wrap; the offsets stay unwrapped, so both edges of a period meet the
    // same gradients.
    const int cx0 = wrap(x0, periodX), cx1 = wrap(x0 + 1, periodX);
    const int cy0 = wrap(y0, periodY), cy1 = wrap(y0 + 1, periodY);
    const double u = fade(dx);
    const double v = fade(dy);
    const double top = lerp(u, gradient(cx0, cy0, dx, dy), gradient(cx1, cy0, dx - 1, dy));
    const double bottom = lerp(u, gradient(cx0, cy1, dx, dy - 1), gradient(cx1, cy1, dx - 1, dy - 1));
    // The raw range is about -0.71..0.71; scaled to use the whole 0..255 output.
    return lerp(v, top, bottom) * 1.41;
}

int PerlinNoise::sample(const Settings& settings, int x, int y) const
{
    const double baseX = std::max(settings.baseX, 1.0);
    const double baseY = std::max(settings.baseY, 1.0);
    double sum = 0;
    double frequency = 1;
    double amplitude = 1;
    // Past 16 octaves the amplitude is below one step of the output.
    for (int octave = 0; octave < std::clamp(settings.octaves, 1, 16); ++octave) {
        // Stitching needs a whole number of cells across the width: width 100 with baseX 30 gives
        // 3.33, rounded to 3. Pixel 100 then lands on cell 3, which wraps to 0.
        const int periodX = settings.stitch ? std::max(1, static_cast<int>(std::lround(settings.width * frequency / baseX))) : 0;
        const int periodY = settings.stitch ? std::max(1, static_cast<int>(std::lround(settings.height * frequency / baseY))) : 0;
        const double scaleX = settings.stitch ? periodX / static_cast<double>(std::max(settings.width, 1)) : frequency / baseX;
        const double scaleY = settings.stitch ? periodY / static_cast<double>(std::max(settings.height, 1)) : frequency / baseY;
        const double n = noise(x * scaleX, y * scaleY, periodX, periodY);
        sum += (settings.fractal ? n : std::abs(n)) * amplitude;
        frequency *= 2;
        amplitude /= 2;
    }
    // Fractal sums are signed, so 0 moves to mid-grey (128); sums of absolute values already start
    // at 0.
    const double unit = settings.fractal ? sum * 0.5 + 0.5 : sum;
    return static_cast<int>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

}  // namespace qm
