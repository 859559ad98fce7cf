#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qm {

// One carousel tile: which object it stands for, where it sits in its carousel, and the thumbnail that
// shows it. Made once by the catalogue and shared with every page that shows it.
struct ThumbRecord {
    int objectId = 0;  // for a body tile the body type's own id
    int id = 0;        // index within its body part; for a body tile the body type index
    // Both empty when the data gives no sound thumbnail id: the tile then shows no thumbnail.
    std::string url;
    std::string fileBase;  // the 10-character thumbnail id
    std::string category;
    std::string bodypart;
    int carouselPosition = 0;  // running index within the category
    std::uint32_t color = 0;   // 0xRRGGBB, 0: none
    bool isLocked = false;
    std::string name;  // upper case
    // The name, or for a locked item its unlock hint; empty for a locked item without a hint.
    std::optional<std::string> label;

    friend bool operator==(const ThumbRecord&, const ThumbRecord&) = default;
};

using ThumbRecordPtr = std::shared_ptr<const ThumbRecord>;

}  // namespace qm
