#pragma once

#include "platform/display/BitmapData.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

// The platform's own access to the pixels of a BitmapData as a QImage (Format_ARGB32_Premultiplied), for
// loaders, the renderer and the host. Not for application code.
class BitmapDataImage {
public:
    // Takes a decoded picture; any format is converted. A null image gives an empty bitmap.
    static std::shared_ptr<BitmapData> fromImage(const QImage& image, bool transparent = true);
    // A picture decoded from `encoded`, which it keeps: the decoded-picture cache may let its pixels go, and
    // they are decoded again from those bytes when next read.
    static std::shared_ptr<BitmapData> fromPicture(const QImage& decoded, std::vector<std::uint8_t> encoded);
    // The pixels for reading, decoded again first when the cache let them go.
    static const QImage& image(const BitmapData& data);
    // A transparent black image (Format_ARGB32_Premultiplied) in memory that comes zeroed: the pages of a
    // large one that are never written are never touched.
    static QImage clearImage(const QSize& size);
    // The picture with only `area` copied into a clear image, to be kept: every pixel outside it must be clear
    // in the picture too. Of a large picture only the memory of the rows round `area` is taken.
    static QImage visiblePart(const QImage& picture, const QRect& area);
    // For writing: the bitmap counts as changed (its viewers are redrawn) from this call on.
    static QImage& mutableImage(BitmapData& data);
};

}  // namespace qm
