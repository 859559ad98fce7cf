#pragma once

#include <optional>
#include <string>

namespace qm {

// What a picture layer is made from, in the order the layer's makers give it: the catalogue's layer records
// and the full-size wallpaper's layers read from character XML.
struct CharacterAssetFields {
    std::string url;
    std::string fileBase;  // the 10-character picture id
    int id = 0;            // the layer id
    int objectId = 0;      // the owning item's object id
    double zIndex = 0;
    bool isTintable = false;
    // Layers without a group share no group with any other layer.
    std::optional<int> tintGroup;
    int color = 0;  // 0xRRGGBB; 0 and -1: none
    bool isMask = false;
    // Upper case; empty for a layer without a name (the underwear's).
    std::string bpname;
    bool isHolding = false;
    bool useHolding = false;
};

}  // namespace qm
