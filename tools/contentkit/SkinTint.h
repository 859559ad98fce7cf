#pragma once

#include <QColor>
#include <QImage>

namespace qm {

// Gives a greyscale body picture a skin tone the way the character screens roughly do, for
// thumbnails and proof sheets made outside the program.
class SkinTint {
public:
    static QImage colorize(const QImage& grey, const QColor& tone);
};

}  // namespace qm
