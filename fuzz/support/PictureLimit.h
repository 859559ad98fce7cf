#pragma once

#include <memory>

namespace qm {

class BitmapData;

// The promise every maker of pictures from outside bytes keeps: what it gives is a picture, and no side of it
// is larger than the program's picture limit.
class PictureLimit {
public:
    static bool holds(const std::shared_ptr<BitmapData>& picture);
};

}  // namespace qm
