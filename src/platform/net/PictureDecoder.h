#pragma once

#include "platform/net/LoadError.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace qm {

class BitmapData;

// Turns encoded bytes (a download, a bundle entry) into a bitmap, in any format the installed image readers
// know, told by the content, never by an address or a name. The size in the header is checked before any pixel
// is decoded, so a small file that claims a huge picture costs nothing; a format whose header gives no size is
// refused, and so is a picture that decodes larger than its header said.
class PictureDecoder {
public:
    static std::variant<std::shared_ptr<BitmapData>, LoadError> decode(const std::vector<std::uint8_t>& bytes,
                                                                       int maxSide);
};

}  // namespace qm
