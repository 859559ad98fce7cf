#include "platform/display/BitmapData.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/CachedPixels.h"
#include "platform/display/DecodedPictureCache.h"
#include "platform/display/NodeRenderCache.h"
#include "platform/display/PerlinNoise.h"
#include "platform/display/RenderPass.h"
#include "platform/image/PngWriter.h"

#include <QPainter>

#include <sys/mman.h>
#include <unistd.h>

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

// Keeps an opaque bitmap opaque after pixels came in with alpha: the colour stays, the alpha goes.
void makeOpaque(QImage& image, const QRect& area)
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

// From this size on, clear pixels come in pages mapped from the system, which cost no memory until written.
constexpr std::size_t MAPPED_PIXELS_FROM = 64 * 1024;

struct MappedPixels {
    void* address;
    std::size_t length;

    explicit MappedPixels(std::size_t bytes)
        : address(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)), length(bytes)
    {
        if (address == MAP_FAILED) throw std::bad_alloc();
    }

    static void release(void* info)
    {
        auto* pixels = static_cast<MappedPixels*>(info);
        munmap(pixels->address, pixels->length);
        delete pixels;
    }
};

// A clear image to be kept a while and only partly written: a large one is in pages of its own, so the
// memory of its clear part is never taken, whatever the allocator did with memory given back before.
QImage keptImage(const QSize& size)
{
    const auto bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
    const std::size_t length = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    if (length < MAPPED_PIXELS_FROM) return BitmapDataImage::clearImage(size);
    auto* mapped = new MappedPixels(length);
    return QImage(static_cast<uchar*>(mapped->address), size.width(), size.height(), bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, MappedPixels::release, mapped);
}

// The memory the pixels take: of pixels in pages of their own, only the pages written so far.
std::size_t residentBytes(const QImage& image)
{
    static const auto PAGE = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto all = static_cast<std::size_t>(image.sizeInBytes());
    const uchar* bits = image.constBits();
    if (all < MAPPED_PIXELS_FROM || reinterpret_cast<std::uintptr_t>(bits) % PAGE != 0) return all;
    std::vector<unsigned char> pages((all + PAGE - 1) / PAGE);
    if (mincore(const_cast<uchar*>(bits), all, pages.data()) != 0) return all;
    return PAGE * static_cast<std::size_t>(std::ranges::count_if(pages, [](unsigned char page) { return page & 1; }));
}

// A decoded picture in the bitmap's own format.
QImage converted(const QImage& decoded, bool transparent)
{
    QImage image = decoded.isNull() ? blankImage(0, 0) : decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!transparent) makeOpaque(image, image.rect());
    return image;
}

// The picture with only its visible part written: the clear rest of the wearable pictures (nine tenths of
// them) then costs nothing.
QImage kept(QImage image, bool transparent, const QRect& visible)
{
    if (!transparent || image.isNull()) return image;
    return BitmapDataImage::visiblePart(image, visible);
}

QImage decodedImage(const std::vector<std::uint8_t>& bytes)
{
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

// The pixels of a picture decoded from bytes it keeps can be let go by the decoded-picture cache and are
// decoded again when next read; the first write makes them the bitmap's own for good.
struct BitmapData::Impl : CachedPixels {
    QImage image;
    // The size while the pixels are let go.
    QSize size;
    bool transparent = true;
    std::uint64_t stamp = NodeRenderCache::nextStamp();
    std::vector<Bitmap*> viewers;
    // visibleBounds() as it was at a change stamp: the scan is kept as long as the pixels are.
    mutable std::optional<std::pair<std::uint64_t, QRect>> visible;
    // What the pixels were decoded from, while they are still as decoded, and the memory they took then.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
    std::optional<std::size_t> decodedBytes;

    QSize extent() const { return encoded && image.isNull() ? size : image.size(); }
    QRect rect() const { return {QPoint(0, 0), extent()}; }

    void setImage(QImage pixels)
    {
        image = std::move(pixels);
        size = image.size();
    }

    void decodeIfLetGo()
    {
        if (image.isNull()) image = kept(converted(decodedImage(*encoded), transparent), transparent, visible->second);
    }

    const QImage& pixels()
    {
        if (!encoded) return image;
        decodeIfLetGo();
        if (!decodedBytes) decodedBytes = residentBytes(image);
        DecodedPictureCache::instance().use(*this, *decodedBytes);
        return image;
    }

    // Not counted as a use first: the pixels leave the cache, so no other picture need make room for them.
    QImage& ownPixels()
    {
        if (encoded) {
            decodeIfLetGo();
            DecodedPictureCache::instance().forget(*this);
            encoded.reset();
        }
        return image;
    }

    void releasePixels() override
    {
        image = QImage();
        decodedBytes.reset();
    }
};

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->transparent = transparent;
    if (!transparent) fillColor |= 0xFF000000;
    const QRgb fill = qPremultiply(fillColor);
    if (fill == 0) {
        m_impl->setImage(BitmapDataImage::clearImage(QSize(width, height)));
        return;
    }
    m_impl->setImage(blankImage(width, height));
    m_impl->image.fill(fill);
}

BitmapData::BitmapData(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

BitmapData::~BitmapData() = default;

std::shared_ptr<BitmapData> BitmapData::fromEncoded(const std::vector<std::uint8_t>& bytes)
{
    const QImage decoded = decodedImage(bytes);
    if (decoded.isNull()) return nullptr;
    return BitmapDataImage::fromPicture(decoded, bytes);
}

int BitmapData::width() const
{
    return m_impl->extent().width();
}

int BitmapData::height() const
{
    return m_impl->extent().height();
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
    if (!std::isfinite(x) || !std::isfinite(y) || !m_impl->rect().contains(px, py)) return 0;
    return qUnpremultiply(reinterpret_cast<const QRgb*>(m_impl->pixels().constScanLine(py))[px]);
}

std::uint32_t BitmapData::getPixel(double x, double y) const
{
    return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb)
{
    if (!m_impl->rect().contains(x, y)) return;
    if (!m_impl->transparent) argb |= 0xFF000000;
    changed();
    reinterpret_cast<QRgb*>(m_impl->ownPixels().scanLine(y))[x] = qPremultiply(argb);
}

void BitmapData::fillRect(const Rectangle& area, std::uint32_t argb)
{
    const QRect r = toPixelRect(area).intersected(m_impl->rect());
    if (r.isEmpty()) return;
    if (!m_impl->transparent) argb |= 0xFF000000;
    changed();
    QPainter painter(&m_impl->ownPixels());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(r, QColor::fromRgba(argb));
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint)
{
    // A copy keeps the source readable while this image is written, also when it is this image.
    const QImage from = source.m_impl->pixels();
    const QRect r = toPixelRect(sourceRect).intersected(from.rect());
    if (r.isEmpty()) return;
    const QPoint to = toPixelPoint(destPoint) + (r.topLeft() - toPixelRect(sourceRect).topLeft());
    changed();
    {
        QPainter painter(&m_impl->ownPixels());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(to, from, r);
    }
    if (!m_impl->transparent) makeOpaque(m_impl->image, QRect(to, r.size()));
}

std::shared_ptr<BitmapData> BitmapData::clone() const
{
    auto impl = std::make_unique<Impl>();
    impl->setImage(m_impl->pixels().copy());
    impl->transparent = m_impl->transparent;
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(impl)));
}

Rectangle BitmapData::visibleBounds() const
{
    if (!m_impl->visible || m_impl->visible->first != m_impl->stamp) {
        m_impl->visible = std::pair{m_impl->stamp, visibleArea(m_impl->pixels())};
    }
    const QRect& r = m_impl->visible->second;
    return {static_cast<double>(r.x()), static_cast<double>(r.y()), static_cast<double>(r.width()),
            static_cast<double>(r.height())};
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      bool smoothing, const std::optional<Rectangle>& clip)
{
    if (m_impl->extent().isEmpty()) return;
    changed();
    QRect area = m_impl->rect();
    if (clip) area = area.intersected(toPixelRect(*clip));
    if (area.isEmpty()) return;
    RenderPass::drawSubtree(m_impl->ownPixels(), area, source, matrix, colorTransform ? *colorTransform : ColorTransform{},
                            smoothing);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, bool smoothing)
{
    if (m_impl->extent().isEmpty()) return;
    const QImage from = source.m_impl->pixels();
    changed();
    QPainter painter(&m_impl->ownPixels());
    painter.setTransform(toTransform(matrix));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    // Clear pixels add nothing over these: only the part round the visible ones is drawn.
    const QRect part = BitmapPainter::drawnPart(source, painter);
    if (!part.isEmpty()) painter.drawImage(QRectF(part), from, QRectF(part));
}

void BitmapData::perlinNoise(double baseX, double baseY, int octaves, int seed, bool stitch, bool fractalNoise,
                             bool grayScale)
{
    if (m_impl->extent().isEmpty()) return;
    changed();
    QImage& image = m_impl->ownPixels();
    const PerlinNoise::Settings settings{baseX, baseY, octaves, stitch, fractalNoise, width(), height()};
    const int channels = grayScale ? 1 : 3;
    std::vector<PerlinNoise> noises;
    for (int c = 0; c < channels; ++c) noises.emplace_back(seed + c);
    for (int y = 0; y < height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width(); ++x) {
            int value[3];
            for (int c = 0; c < channels; ++c) value[c] = noises[c].sample(settings, x, y);
            line[x] = grayScale ? qRgb(value[0], value[0], value[0]) : qRgb(value[0], value[1], value[2]);
        }
    }
}

std::vector<std::uint8_t> BitmapData::encodePng() const
{
    return PngWriter::encode(m_impl->pixels(), m_impl->transparent);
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
    impl->transparent = transparent;
    QImage pixels = converted(image, transparent);
    // A decoded picture is about to be shown: its visible part is found as it comes in, not in the frame
    // that first draws it.
    const QRect visible = visibleArea(pixels);
    impl->visible = std::pair{impl->stamp, visible};
    impl->setImage(kept(std::move(pixels), transparent, visible));
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(impl)));
}

std::shared_ptr<BitmapData> BitmapDataImage::fromPicture(const QImage& decoded, std::vector<std::uint8_t> encoded)
{
    std::shared_ptr<BitmapData> data = fromImage(decoded, decoded.hasAlphaChannel());
    BitmapData::Impl& impl = *data->m_impl;
    impl.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded));
    impl.pixels();
    return data;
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

QImage BitmapDataImage::visiblePart(const QImage& picture, const QRect& area)
{
    QImage part = keptImage(picture.size());
    const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memcpy(part.scanLine(y) + area.left() * 4, picture.constScanLine(y) + area.left() * 4, rowBytes);
    }
    return part;
}

const QImage& BitmapDataImage::image(const BitmapData& data)
{
    return data.m_impl->pixels();
}

QImage& BitmapDataImage::mutableImage(BitmapData& data)
{
    data.changed();
    return data.m_impl->ownPixels();
}

}  // namespace qm
