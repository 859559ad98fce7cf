#pragma once

#include "platform/net/LoadError.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace qm {

class BitmapData;

// Turns downloaded bytes into a bitmap: PNG or JPEG only, told by their content, never by the address. The
// size in the header is checked before any pixel is decoded, so a small file that claims a huge picture
// costs nothing.
class PictureDecoder {
public:
    static std::variant<std::shared_ptr<BitmapData>, LoadError> decode(const std::vector<std::uint8_t>& bytes,
                                                                       int maxSide);
};

}  // namespace qm
