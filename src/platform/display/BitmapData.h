#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qm {

class Bitmap;
class BitmapDataImage;
class DisplayObject;

// A block of pixels (premultiplied ARGB inside; read and written as un-premultiplied 0xAARRGGBB). Shared by
// the Bitmaps that show it; every change redraws them. Coordinates are whole pixels; reads outside give 0
// and writes outside change nothing.
class BitmapData {
public:
    // A negative size is taken as 0 (an empty bitmap). An opaque bitmap keeps every pixel's alpha at 255.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();

    // Decodes PNG or JPEG bytes; nullptr when they are not a picture.
    static std::shared_ptr<BitmapData> fromEncoded(const std::vector<std::uint8_t>& bytes);

    int width() const;
    int height() const;
    bool transparent() const;
    Rectangle rect() const;

    // Un-premultiplied 0xAARRGGBB; 0 outside the bitmap. Fractional coordinates are floored.
    std::uint32_t getPixel32(double x, double y) const;
    // 0xRRGGBB of the un-premultiplied colour.
    std::uint32_t getPixel(double x, double y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& area, std::uint32_t argb);
    // Replaces the pixels at destPoint with those of sourceRect of `source` (which may be this bitmap).
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint);
    std::shared_ptr<BitmapData> clone() const;
    // The smallest rectangle holding every pixel that is not transparent black; empty when there is none.
    Rectangle visibleBounds() const;

    // Draws `source`'s subtree over these pixels, in the source's own coordinates mapped by `matrix`: the
    // source's own transform, alpha, visibility, colour transform, filters, mask and clip are ignored, every
    // descendant's are honoured. `colorTransform` tints the whole drawing; `clip` is in this bitmap's pixels.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              bool smoothing = false, const std::optional<Rectangle>& clip = std::nullopt);
    void draw(const BitmapData& source, const Matrix& matrix = {}, bool smoothing = false);

    // Fills with Perlin noise, the same for the same arguments. baseX/baseY are the feature sizes in pixels;
    // fractal noise is smooth, otherwise turbulence. `stitch` makes the noise tile at the bitmap's edges.
    // Grey-scale writes one value to red, green and blue; otherwise each gets its own noise. Alpha is 255.
    void perlinNoise(double baseX, double baseY, int octaves, int seed, bool stitch, bool fractalNoise,
                     bool grayScale);

    // PNG bytes (RGBA, or RGB when opaque); the same pixels always give the same bytes.
    std::vector<std::uint8_t> encodePng() const;

    // Changes with every change of the pixels; equal stamps of one bitmap mean equal pixels.
    std::uint64_t changeStamp() const;

private:
    friend class Bitmap;
    friend class BitmapDataImage;
    struct Impl;

    explicit BitmapData(std::unique_ptr<Impl> impl);
    void changed();
    void addViewer(Bitmap* viewer);
    void removeViewer(Bitmap* viewer);

    std::unique_ptr<Impl> m_impl;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace qm
