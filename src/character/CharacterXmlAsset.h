#pragma once

#include <string>

namespace qm {

// One `asset` element of character XML, with the `bodypart` of the `object` that holds it: what the writer
// writes for a layer and what the readers of whole layers (the full-size wallpaper) take from it.
struct CharacterXmlAsset {
    std::string bodypart;
    std::string name;  // "null" for a layer without a name
    int objectId = 0;
    int id = 0;
    int color = 0;  // 0xRRGGBB; 0 and -1: none
    double z = 0;
    std::string file;
    bool isMask = false;
    bool isHolding = false;
    bool useHolding = false;
};

}  // namespace qm
