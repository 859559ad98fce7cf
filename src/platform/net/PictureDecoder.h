#pragma once

#include "platform/net/LoadError.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace qm {

class BitmapData;

// Turns encoded bytes (a download, a bundle entry) into a bitmap, in a raster format (PNG, JPEG, GIF, BMP, WebP)
// told by the content, never by an address or a name. Vector pictures are refused: drawing one costs what its
// author likes and may pull in files from the local disk, so vector art comes from the shipped art library only.
// The size in the header is checked before any pixel is decoded, so a small file that claims a huge picture costs
// nothing; a picture whose header gives no size is refused, and so is one that decodes larger than its header
// said.
class PictureDecoder {
public:
    static std::variant<std::shared_ptr<BitmapData>, LoadError> decode(const std::vector<std::uint8_t>& bytes,
                                                                       int maxSide);
};

}  // namespace qm
