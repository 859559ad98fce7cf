#pragma once

#include "platform/display/BitmapData.h"

#include <QImage>

namespace qm {

// The platform's own access to the pixels of a BitmapData as a QImage (Format_ARGB32_Premultiplied), for
// loaders, the renderer and the host. Not for application code.
class BitmapDataImage {
public:
    // Takes a decoded picture; any format is converted. A null image gives an empty bitmap.
    static std::shared_ptr<BitmapData> fromImage(const QImage& image, bool transparent = true);
    static const QImage& image(const BitmapData& data);
    // A transparent black image (Format_ARGB32_Premultiplied) in memory that comes zeroed: the pages of a
    // large one that are never written are never touched.
    static QImage clearImage(const QSize& size);
    // For writing: the bitmap counts as changed (its viewers are redrawn) from this call on.
    static QImage& mutableImage(BitmapData& data);
};

}  // namespace qm
