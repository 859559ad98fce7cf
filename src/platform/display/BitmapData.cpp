#include "platform/display/BitmapData.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/NodeRenderCache.h"
#include "platform/display/PerlinNoise.h"
#include "platform/display/RenderPass.h"
#include "platform/image/PngWriter.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace qm {

namespace {

QImage blankImage(int width, int height)
{
    return QImage(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
}

QRect toPixelRect(const Rectangle& r)
{
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

QPoint toPixelPoint(const Point& p)
{
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

QTransform toTransform(const Matrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Eight pixels a step, as four words: the clear rows round a picture are most of what is scanned.
bool rowIsClear(const QRgb* line, int width)
{
    constexpr int STEP = 8;
    std::array<std::uint64_t, 4> any{};
    int x = 0;
    for (; x + STEP <= width; x += STEP) {
        std::array<std::uint64_t, 4> words;
        std::memcpy(words.data(), line + x, sizeof words);
        for (std::size_t i = 0; i < words.size(); ++i) any[i] |= words[i];
    }
    std::uint64_t rest = any[0] | any[1] | any[2] | any[3];
    for (; x < width; ++x) rest |= line[x];
    return rest == 0;
}

QRect visibleArea(const QImage& image)
{
    const auto line = [&image](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    int top = 0;
    int bottom = image.height() - 1;
    while (top <= bottom && rowIsClear(line(top), image.width())) ++top;
    while (bottom > top && rowIsClear(line(bottom), image.width())) --bottom;
    if (top > bottom) return {};
    int left = image.width();
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* row = line(y);
        for (int x = 0; x < left; ++x) {
            if (row[x] != 0) left = x;
        }
        for (int x = image.width() - 1; x > right; --x) {
            if (row[x] != 0) right = x;
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

struct BitmapData::Impl {
    QImage image;
    bool transparent = true;
    std::uint64_t stamp = NodeRenderCache::nextStamp();
    std::vector<Bitmap*> viewers;
    // visibleBounds() as it was at a change stamp: the scan is kept as long as the pixels are.
    mutable std::optional<std::pair<std::uint64_t, QRect>> visible;

    // Keeps an opaque bitmap opaque after pixels came in with alpha: the colour stays, the alpha goes.
    void makeOpaque(const QRect& area)
    {
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = qUnpremultiply(line[x]);
                line[x] = qRgba(qRed(c), qGreen(c), qBlue(c), 255);
            }
        }
    }
};

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->transparent = transparent;
    if (!transparent) fillColor |= 0xFF000000;
    const QRgb fill = qPremultiply(fillColor);
    if (fill == 0) {
        m_impl->image = BitmapDataImage::clearImage(QSize(width, height));
        return;
    }
    m_impl->image = blankImage(width, height);
    m_impl->image.fill(fill);
}

BitmapData::BitmapData(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

BitmapData::~BitmapData() = default;

std::shared_ptr<BitmapData> BitmapData::fromEncoded(const std::vector<std::uint8_t>& bytes)
{
    const QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (decoded.isNull()) return nullptr;
    return BitmapDataImage::fromImage(decoded, decoded.hasAlphaChannel());
}

int BitmapData::width() const
{
    return m_impl->image.width();
}

int BitmapData::height() const
{
    return m_impl->image.height();
}

bool BitmapData::transparent() const
{
    return m_impl->transparent;
}

Rectangle BitmapData::rect() const
{
    return {0, 0, static_cast<double>(width()), static_cast<double>(height())};
}

std::uint32_t BitmapData::getPixel32(double x, double y) const
{
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    if (!std::isfinite(x) || !std::isfinite(y) || !m_impl->image.valid(px, py)) return 0;
    return qUnpremultiply(reinterpret_cast<const QRgb*>(m_impl->image.constScanLine(py))[px]);
}

std::uint32_t BitmapData::getPixel(double x, double y) const
{
    return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb)
{
    if (!m_impl->image.valid(x, y)) return;
    if (!m_impl->transparent) argb |= 0xFF000000;
    changed();
    reinterpret_cast<QRgb*>(m_impl->image.scanLine(y))[x] = qPremultiply(argb);
}

void BitmapData::fillRect(const Rectangle& area, std::uint32_t argb)
{
    const QRect r = toPixelRect(area).intersected(m_impl->image.rect());
    if (r.isEmpty()) return;
    if (!m_impl->transparent) argb |= 0xFF000000;
    changed();
    QPainter painter(&m_impl->image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(r, QColor::fromRgba(argb));
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint)
{
    // A copy keeps the source readable while this image is written, also when it is this image.
    const QImage from = source.m_impl->image;
    const QRect r = toPixelRect(sourceRect).intersected(from.rect());
    if (r.isEmpty()) return;
    const QPoint to = toPixelPoint(destPoint) + (r.topLeft() - toPixelRect(sourceRect).topLeft());
    changed();
    {
        QPainter painter(&m_impl->image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(to, from, r);
    }
    if (!m_impl->transparent) m_impl->makeOpaque(QRect(to, r.size()));
}

std::shared_ptr<BitmapData> BitmapData::clone() const
{
    auto impl = std::make_unique<Impl>();
    impl->image = m_impl->image.copy();
    impl->transparent = m_impl->transparent;
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(impl)));
}

Rectangle BitmapData::visibleBounds() const
{
    if (!m_impl->visible || m_impl->visible->first != m_impl->stamp) {
        m_impl->visible = std::pair{m_impl->stamp, visibleArea(m_impl->image)};
    }
    const QRect& r = m_impl->visible->second;
    return {static_cast<double>(r.x()), static_cast<double>(r.y()), static_cast<double>(r.width()),
            static_cast<double>(r.height())};
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      bool smoothing, const std::optional<Rectangle>& clip)
{
    if (m_impl->image.isNull()) return;
    changed();
    QRect area = m_impl->image.rect();
    if (clip) area = area.intersected(toPixelRect(*clip));
    if (area.isEmpty()) return;
    RenderPass::drawSubtree(m_impl->image, area, source, matrix, colorTransform ? *colorTransform : ColorTransform{},
                            smoothing);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, bool smoothing)
{
    if (m_impl->image.isNull()) return;
    const QImage from = source.m_impl->image;
    changed();
    QPainter painter(&m_impl->image);
    painter.setTransform(toTransform(matrix));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    // Clear pixels add nothing over these: only the part round the visible ones is drawn.
    const QRect part = BitmapPainter::drawnPart(source, painter);
    if (!part.isEmpty()) painter.drawImage(QRectF(part), from, QRectF(part));
}

void BitmapData::perlinNoise(double baseX, double baseY, int octaves, int seed, bool stitch, bool fractalNoise,
                             bool grayScale)
{
    if (m_impl->image.isNull()) return;
    changed();
    const PerlinNoise::Settings settings{baseX, baseY, octaves, stitch, fractalNoise, width(), height()};
    const int channels = grayScale ? 1 : 3;
    std::vector<PerlinNoise> noises;
    for (int c = 0; c < channels; ++c) noises.emplace_back(seed + c);
    for (int y = 0; y < height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_impl->image.scanLine(y));
        for (int x = 0; x < width(); ++x) {
            int value[3];
            for (int c = 0; c < channels; ++c) value[c] = noises[c].sample(settings, x, y);
            line[x] = grayScale ? qRgb(value[0], value[0], value[0]) : qRgb(value[0], value[1], value[2]);
        }
    }
}

std::vector<std::uint8_t> BitmapData::encodePng() const
{
    return PngWriter::encode(m_impl->image, m_impl->transparent);
}

std::uint64_t BitmapData::changeStamp() const
{
    return m_impl->stamp;
}

void BitmapData::changed()
{
    m_impl->stamp = NodeRenderCache::nextStamp();
    for (Bitmap* viewer : m_impl->viewers) viewer->invalidate();
}

void BitmapData::addViewer(Bitmap* viewer)
{
    m_impl->viewers.push_back(viewer);
}

void BitmapData::removeViewer(Bitmap* viewer)
{
    std::erase(m_impl->viewers, viewer);
}

std::shared_ptr<BitmapData> BitmapDataImage::fromImage(const QImage& image, bool transparent)
{
    auto impl = std::make_unique<BitmapData::Impl>();
    impl->image = image.isNull() ? blankImage(0, 0) : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    impl->transparent = transparent;
    if (!transparent) impl->makeOpaque(impl->image.rect());
    // A decoded picture is about to be shown: its visible part is found as it comes in, not in the frame
    // that first draws it.
    impl->visible = std::pair{impl->stamp, visibleArea(impl->image)};
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(impl)));
}

QImage BitmapDataImage::clearImage(const QSize& size)
{
    if (size.isEmpty()) return blankImage(size.width(), size.height());
    const auto bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
    void* pixels = std::calloc(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height()), 1);
    if (!pixels) throw std::bad_alloc();
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, std::free, pixels);
}

const QImage& BitmapDataImage::image(const BitmapData& data)
{
    return data.m_impl->image;
}

QImage& BitmapDataImage::mutableImage(BitmapData& data)
{
    data.changed();
    return data.m_impl->image;
}

}  // namespace qm
