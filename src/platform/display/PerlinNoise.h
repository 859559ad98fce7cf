#pragma once

#include <array>
#include <cstdint>

namespace qm {

// Seeded gradient noise for BitmapData::perlinNoise: one generator per colour channel.
class PerlinNoise {
public:
    struct Settings {
        double baseX;
        double baseY;
        int octaves;
        bool stitch;
        bool fractal;
        int width;
        int height;
    };

    explicit PerlinNoise(int seed);

    // 0..255 at pixel (x, y).
    int sample(const Settings& settings, int x, int y) const;

private:
    // Noise in about -1..1 at (x, y) of a lattice that repeats every periodX x periodY cells (0: never).
    double noise(double x, double y, int periodX, int periodY) const;
    double gradient(int cellX, int cellY, double dx, double dy) const;

    std::array<std::uint8_t, 512> m_permutation;
};

}  // namespace qm
