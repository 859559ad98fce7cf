#include "platform/display/PixelEffects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// The blur and the glow are built twice on x86-64 by GCC, for AVX2 and for any processor; the loader picks one.
// Clang takes the attribute only on a function's first declaration, so its builds (the fuzz targets) keep one.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define QM_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QM_VECTOR_CLONES
#endif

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

// Divides by the kernel's total weight, rounded, with a multiplication (a division per pixel dominated the
// blur). A total is at most 255 times the weight, so the result fits a byte.
struct Divider {
    std::uint32_t inverse;
    std::uint32_t half;

    explicit Divider(std::uint32_t divisor)
        : inverse(static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + divisor - 1) / divisor)), half(divisor / 2)
    {
    }
    std::uint8_t operator()(std::uint32_t total) const
    {
        return static_cast<std::uint8_t>((std::uint64_t{total + half} * inverse) >> 32);
    }
};

// The same division by a power of two (the weight of an even blur of a power of two): a shift, which
// vectorises far better than the wide multiplication.
struct ShiftDivider {
    int shift;
    std::uint32_t half;

    explicit ShiftDivider(std::uint32_t divisor) : shift(std::countr_zero(divisor)), half(divisor / 2) {}
    std::uint8_t operator()(std::uint32_t total) const { return static_cast<std::uint8_t>((total + half) >> shift); }
};

// Runs `pass` with the divider that suits the kernel's weight; inlined, so that each build of a pass keeps
// its own.
template <class Pass>
[[gnu::always_inline]] inline void withDivider(const BoxKernel& kernel, const Pass& pass)
{
    const std::uint32_t divisor = kernel.divisor();
    if (std::has_single_bit(divisor))
        pass(ShiftDivider(divisor));
    else
        pass(Divider(divisor));
}

// Each row's box sums come from its running totals, so that the division of every pixel is independent of
// the others'.
QM_VECTOR_CLONES void blurRows(std::vector<std::uint8_t>& alpha, int width, int height, const BoxKernel& kernel)
{
    const int full = kernel.full;
    const std::uint32_t edge = kernel.edge;
    const int pad = full + 1;
    const std::size_t paddedWidth = static_cast<std::size_t>(width + 2 * pad);
    std::vector<std::uint8_t> padded(paddedWidth, 0);
    // before[i]: the sum of padded[0] to padded[i - 1].
    std::vector<std::uint32_t> before(paddedWidth + 1, 0);
    withDivider(kernel, [&](const auto& divide) {
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = &alpha[static_cast<std::size_t>(y) * width];
            std::copy(row, row + width, padded.begin() + pad);
            std::uint32_t running = 0;
            for (std::size_t i = 0; i < paddedWidth; ++i) {
                running += padded[i];
                before[i + 1] = running;
            }
            const std::uint8_t* p = padded.data() + pad;
            const std::uint32_t* total = before.data() + pad;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t box = total[x + full + 1] - total[x - full];
                row[x] = divide(box * 256 + (std::uint32_t{p[x - full - 1]} + p[x + full + 1]) * edge);
            }
        }
    });
}

// The vertical pass keeps one running sum per column, so it reads the rows in memory order; rows beyond the
// picture read as clear.
QM_VECTOR_CLONES void blurColumns(std::vector<std::uint8_t>& alpha, int width, int height, const BoxKernel& kernel)
{
    const std::vector<std::uint8_t> source = alpha;
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width), 0);
    const auto row = [&](int y) {
        return y >= 0 && y < height ? &source[static_cast<std::size_t>(y) * width] : clear.data();
    };
    std::vector<std::uint32_t> sum(static_cast<std::size_t>(width), 0);
    for (int y = 0; y <= std::min(kernel.full, height - 1); ++y) {
        for (int x = 0; x < width; ++x) sum[x] += row(y)[x];
    }
    const std::uint32_t edge = kernel.edge;
    withDivider(kernel, [&](const auto& divide) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* top = row(y - kernel.full - 1);
            const std::uint8_t* bottom = row(y + kernel.full + 1);
            const std::uint8_t* leaving = row(y - kernel.full);
            std::uint8_t* out = &alpha[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                out[x] = divide(sum[x] * 256 + (std::uint32_t{top[x]} + bottom[x]) * edge);
                sum[x] += std::uint32_t{bottom[x]} - leaving[x];
            }
        }
    });
}

// x * a / 255 for each byte of a premultiplied pixel, rounded to nearest: two channels at a time.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    constexpr std::uint32_t EVERY_OTHER = 0xFF00FF;
    std::uint32_t low = (x & EVERY_OTHER) * a + 0x800080;
    low = ((low + ((low >> 8) & EVERY_OTHER)) >> 8) & EVERY_OTHER;
    std::uint32_t high = ((x >> 8) & EVERY_OTHER) * a + 0x800080;
    high = (high + ((high >> 8) & EVERY_OTHER)) & ~EVERY_OTHER;
    return high | low;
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

// The premultiplied results of channel tables that treat red, green and blue alike (as the alpha firming
// does): for each alpha a table from a premultiplied channel to its result, read from the pixel-by-pixel way
// itself (un-premultiply, tables, premultiply), so that the two agree to the bit. No look-up misses.
struct PremultipliedTables {
    static constexpr std::size_t VALUES = 256;
    std::array<std::uint8_t, VALUES> alpha{};
    std::vector<std::uint8_t> channel = std::vector<std::uint8_t>(VALUES * VALUES);

    static bool fits(const ChannelTables& tables)
    {
        return tables.table[0] == tables.table[1] && tables.table[1] == tables.table[2];
    }

    explicit PremultipliedTables(const ChannelTables& tables)
    {
        for (std::uint32_t a = 0; a < VALUES; ++a) {
            for (std::uint32_t v = 0; v < VALUES; ++v) {
                const QRgb out = qPremultiply(tables.apply(qUnpremultiply(a << 24 | v * 0x010101u)));
                channel[a * VALUES + v] = static_cast<std::uint8_t>(out);
                alpha[a] = static_cast<std::uint8_t>(out >> 24);
            }
        }
    }

    QRgb apply(QRgb pixel) const
    {
        const std::uint32_t a = pixel >> 24;
        const std::uint8_t* row = &channel[a * VALUES];
        return std::uint32_t{alpha[a]} << 24 | std::uint32_t{row[(pixel >> 16) & 0xFF]} << 16 |
               std::uint32_t{row[(pixel >> 8) & 0xFF]} << 8 | row[pixel & 0xFF];
    }
};

// The matrices met lately (the most recent first), with what is kept of those met more than once: making the
// premultiplied tables costs more than filtering one layer the other way, so a matrix gets them when it comes
// back (as the firming of every character layer does), never one that changes all the time (an animation).
// Any other matrix that comes back keeps its results from one layer to the next.
class RecentMatrices {
public:
    using KnownResults = PixelEffects::RecolourSlots<11>;

    struct Entry {
        ColorMatrixFilter::Values matrix;
        std::unique_ptr<PremultipliedTables> tables;
        std::unique_ptr<KnownResults> known;
    };

    // The matrix's entry when it was met before; none (and it is noted) the first time.
    Entry* cameBack(const ColorMatrixFilter::Values& matrix)
    {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&matrix](const Entry& entry) { return entry.matrix == matrix; });
        if (found == m_entries.end()) {
            if (m_entries.size() == CAPACITY) m_entries.pop_back();
            m_entries.insert(m_entries.begin(), Entry{matrix, nullptr, nullptr});
            return nullptr;
        }
        std::rotate(m_entries.begin(), found, found + 1);
        return &m_entries.front();
    }

private:
    static constexpr std::size_t CAPACITY = 8;
    std::vector<Entry> m_entries;
};

void applyTables(QImage& layer, const PremultipliedTables& tables)
{
    const int width = layer.width();
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = tables.apply(line[x]);
    }
}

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
    thread_local RecentMatrices recent;
    RecentMatrices::Entry* again = recent.cameBack(matrix.matrix());
    if (again && again->tables) {
        applyTables(layer, *again->tables);
        return;
    }
    if (const auto tables = ChannelTables::of(matrix)) {
        if (again && PremultipliedTables::fits(*tables)) {
            again->tables = std::make_unique<PremultipliedTables>(*tables);
            applyTables(layer, *again->tables);
        } else {
            recolour(layer, [&tables](std::uint32_t argb) { return tables->apply(argb); }, layer.rect());
        }
        return;
    }
    const auto apply = [&matrix](std::uint32_t argb) { return matrix.apply(argb); };
    if (!again) {
        recolour(layer, apply, layer.rect());
        return;
    }
    if (!again->known) again->known = std::make_unique<RecentMatrices::KnownResults>(qPremultiply(matrix.apply(0)));
    again->known->recolour(layer, apply, layer.rect());
}

QM_VECTOR_CLONES void PixelEffects::applyGlow(QImage& layer, const GlowFilter& glow)
{
    const int width = layer.width();
    const int height = layer.height();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        std::uint8_t* out = &alpha[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(qAlpha(line[x]));
    }
    blurAlpha(alpha, width, height, glow);
    // glow alpha = min(1, blurred * strength) * alpha, as a table over the 256 blurred values.
    std::uint32_t glowPixel[256];
    const std::uint32_t rgb = glow.color();
    for (int v = 0; v < 256; ++v) {
        const double a = std::min(255.0, v * glow.strength()) * glow.alpha();
        glowPixel[v] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), static_cast<int>(std::lround(a))));
    }
    // The glow goes under the picture: what shows of it is scaled by what the picture leaves uncovered.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const std::uint8_t* blurred = &alpha[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) line[x] += byteMul(glowPixel[blurred[x]], 255 - qAlpha(line[x]));
    }
}

void PixelEffects::applyCoverage(QImage& layer, const QImage& coverage)
{
    const int width = layer.width();
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* cover = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < width; ++x) line[x] = byteMul(line[x], qAlpha(cover[x]));
    }
}

void PixelEffects::applyColorTransform(QImage& layer, const ColorTransform& transform)
{
    applyColorTransform(layer, transform, layer.rect());
}

void PixelEffects::applyColorTransform(QImage& layer, const ColorTransform& transform, const QRect& area)
{
    recolour(layer, [&transform](std::uint32_t argb) { return transform.apply(argb); }, area);
}

}  // namespace qm
