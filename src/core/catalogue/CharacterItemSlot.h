#pragma once

#include <string>

namespace qm {

// Where a wearable item is filed in the catalogue's registry: its category type, its body part and the
// object id it stands for.
struct CharacterItemSlot {
    std::string category;
    std::string bodypart;
    int objectId = 0;
};

}  // namespace qm
