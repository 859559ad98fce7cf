#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// One picture layer of a wearable object, of a body or of the underwear, made once by the catalogue and
// shared by every item and avatar that wears it. A field the data gives no value for on this kind of layer
// stays empty; consumers read an empty flag as false and an empty number as 0.
struct AssetRecord {
    int objectId = 0;
    int assetId = 0;
    std::string fileBase;  // the 10-character picture id
    std::string url;
    std::string bodypart;
    double zIndex = 0;  // the data's z plus a fraction in [0, 1) fixed for the run

    std::optional<std::string> category;  // "bodies" on body layers only
    std::optional<bool> isHolding;
    std::optional<bool> useHolding;
    std::optional<bool> isMask;
    std::optional<bool> isTintable;
    std::optional<bool> isLocked;
    std::optional<int> tintGroup;
    std::optional<std::uint32_t> color;  // 0xRRGGBB, 0: none
    std::optional<std::string> name;      // upper case
    std::optional<int> id;                // the underwear's body type index

    friend bool operator==(const AssetRecord&, const AssetRecord&) = default;
};

using AssetRecordPtr = std::shared_ptr<const AssetRecord>;
// The layers of one object, in the data's order.
using AssetGroup = std::vector<AssetRecordPtr>;

}  // namespace qm
