#include "platform/display/PixelEffects.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace qm {

namespace {

// A box of `width` pixels centred on a pixel covers `full` whole neighbours on each side and a part
// (`edge`, in 1/256) of the next one, so a width of 2 weighs 1/4, 1/2, 1/4.
struct BoxKernel {
    int full = 0;
    std::uint32_t edge = 0;

    explicit BoxKernel(double width)
    {
        if (width < 1) {
            full = -1;
            return;
        }
        const double half = width / 2;
        full = static_cast<int>(std::floor(half - 0.5));
        edge = static_cast<std::uint32_t>(std::lround((half - (full + 0.5)) * 256));
    }

    bool blurs() const { return full > 0 || edge > 0; }
    int reach() const { return blurs() ? full + (edge > 0 ? 1 : 0) : 0; }
    std::uint32_t divisor() const { return static_cast<std::uint32_t>(2 * full + 1) * 256 + 2 * edge; }
};

// Divides by the kernel's total weight with a multiplication (a division per pixel dominated the blur).
struct Divider {
    std::uint64_t inverse;
    std::uint32_t half;

    explicit Divider(std::uint32_t divisor)
        : inverse(((std::uint64_t{1} << 32) + divisor - 1) / divisor), half(divisor / 2)
    {
    }
    std::uint8_t operator()(std::uint32_t total) const
    {
        return static_cast<std::uint8_t>(std::min<std::uint64_t>(((total + half) * inverse) >> 32, 255));
    }
};

void blurRows(std::vector<std::uint8_t>& alpha, int width, int height, const BoxKernel& kernel)
{
    const Divider divide(kernel.divisor());
    const int pad = kernel.full + 1;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(width + 2 * pad), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &alpha[static_cast<std::size_t>(y) * width];
        std::copy(row, row + width, padded.begin() + pad);
        const std::uint8_t* p = padded.data() + pad;
        std::uint32_t sum = 0;
        for (int k = -kernel.full; k <= kernel.full; ++k) sum += p[k];
        for (int x = 0; x < width; ++x) {
            row[x] = divide(sum * 256 + (p[x - kernel.full - 1] + p[x + kernel.full + 1]) * kernel.edge);
            sum += p[x + kernel.full + 1] - p[x - kernel.full];
        }
    }
}

// The vertical pass keeps one running sum per column, so it reads the rows in memory order.
void blurColumns(std::vector<std::uint8_t>& alpha, int width, int height, const BoxKernel& kernel)
{
    const Divider divide(kernel.divisor());
    const std::vector<std::uint8_t> source = alpha;
    const auto row = [&](int y) { return &source[static_cast<std::size_t>(y) * width]; };
    std::vector<std::uint32_t> sum(static_cast<std::size_t>(width), 0);
    for (int y = 0; y <= std::min(kernel.full, height - 1); ++y) {
        for (int x = 0; x < width; ++x) sum[x] += row(y)[x];
    }
    for (int y = 0; y < height; ++y) {
        const int above = y - kernel.full - 1;
        const int below = y + kernel.full + 1;
        const std::uint8_t* top = above >= 0 ? row(above) : nullptr;
        const std::uint8_t* bottom = below < height ? row(below) : nullptr;
        const std::uint8_t* leaving = y - kernel.full >= 0 ? row(y - kernel.full) : nullptr;
        std::uint8_t* out = &alpha[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t edges = (top ? top[x] : 0u) + (bottom ? bottom[x] : 0u);
            out[x] = divide(sum[x] * 256 + edges * kernel.edge);
            sum[x] += (bottom ? bottom[x] : 0u) - (leaving ? leaving[x] : 0u);
        }
    }
}

// A colour matrix in which every channel depends on itself alone (as the alpha firming of the character
// layers, which leaves red, green and blue alone) is four tables of 256 results, read from the matrix itself
// so that they agree with it to the bit.
struct ChannelTables {
    std::array<std::array<std::uint8_t, 256>, 4> table{};

    static std::optional<ChannelTables> of(const ColorMatrixFilter& matrix)
    {
        const auto& m = matrix.matrix();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                if (row != column && m[static_cast<std::size_t>(row * 5 + column)] != 0) return std::nullopt;
            }
        }
        ChannelTables tables;
        for (std::uint32_t v = 0; v < 256; ++v) {
            const std::uint32_t out = matrix.apply(v << 24 | v << 16 | v << 8 | v);
            for (int channel = 0; channel < 4; ++channel) tables.table[channel][v] = channelOf(out, channel);
        }
        return tables;
    }

    static std::uint8_t channelOf(std::uint32_t argb, int channel) { return static_cast<std::uint8_t>(argb >> (8 * channel)); }

    std::uint32_t apply(std::uint32_t argb) const
    {
        std::uint32_t out = 0;
        for (int channel = 0; channel < 4; ++channel) {
            out |= std::uint32_t{table[channel][channelOf(argb, channel)]} << (8 * channel);
        }
        return out;
    }
};

void blurAlpha(std::vector<std::uint8_t>& alpha, int width, int height, const GlowFilter& glow)
{
    const BoxKernel horizontal(glow.blurX());
    const BoxKernel vertical(glow.blurY());
    for (int pass = 0; pass < glow.quality(); ++pass) {
        if (horizontal.blurs()) blurRows(alpha, width, height, horizontal);
        if (vertical.blurs()) blurColumns(alpha, width, height, vertical);
    }
}

}  // namespace

int PixelEffects::margin(const Filter& filter)
{
    const auto* glow = dynamic_cast<const GlowFilter*>(&filter);
    if (!glow) return 0;
    return glow->quality() * std::max(BoxKernel(glow->blurX()).reach(), BoxKernel(glow->blurY()).reach());
}

void PixelEffects::apply(QImage& layer, const Filter& filter)
{
    if (const auto* glow = dynamic_cast<const GlowFilter*>(&filter)) {
        applyGlow(layer, *glow);
    } else if (const auto* matrix = dynamic_cast<const ColorMatrixFilter*>(&filter)) {
        applyColorMatrix(layer, *matrix);
    }
}

void PixelEffects::applyColorMatrix(QImage& layer, const ColorMatrixFilter& matrix)
{
    const auto tables = ChannelTables::of(matrix);
    if (!tables) {
        recolour(layer, [&matrix](std::uint32_t argb) { return matrix.apply(argb); });
        return;
    }
    recolour(layer, [&tables](std::uint32_t argb) { return tables->apply(argb); });
}

void PixelEffects::applyGlow(QImage& layer, const GlowFilter& glow)
{
    const int width = layer.width();
    const int height = layer.height();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(qAlpha(line[x]));
    }
    blurAlpha(alpha, width, height, glow);
    // glow alpha = min(1, blurred * strength) * alpha, as a table over the 256 blurred values.
    std::uint32_t glowPixel[256];
    const std::uint32_t rgb = glow.color();
    for (int v = 0; v < 256; ++v) {
        const double a = std::min(255.0, v * glow.strength()) * glow.alpha();
        glowPixel[v] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), static_cast<int>(std::lround(a))));
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb src = line[x];
            const QRgb under = glowPixel[alpha[static_cast<std::size_t>(y) * width + x]];
            const std::uint32_t srcAlpha = qAlpha(src);
            if (srcAlpha == 255 || under == 0) continue;
            const std::uint32_t keep = 255 - srcAlpha;
            const auto mix = [keep](std::uint32_t s, std::uint32_t g) { return s + (g * keep + 127) / 255; };
            line[x] = qRgba(static_cast<int>(mix(qRed(src), qRed(under))), static_cast<int>(mix(qGreen(src), qGreen(under))),
                            static_cast<int>(mix(qBlue(src), qBlue(under))), static_cast<int>(mix(srcAlpha, qAlpha(under))));
        }
    }
}

void PixelEffects::applyColorTransform(QImage& layer, const ColorTransform& transform)
{
    recolour(layer, [&transform](std::uint32_t argb) { return transform.apply(argb); });
}

}  // namespace qm
