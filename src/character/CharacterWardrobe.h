#pragma once

#include "character/CharacterItem.h"

#include <string>
#include <vector>

namespace qm {

// Makes the shared wardrobe items from the catalogue's layer records and files them in its registry, the way
// the body-type row (underwear) and the picker's category pages (everything else) do at start-up.
class CharacterWardrobe {
public:
    // One item per object of the category, in the catalogue's order, each with its index in its slot.
    static std::vector<CharacterItemPtr> makeCategory(int bodyTypeId, const std::string& category);
    // The body type's one underwear item; none for a body type the catalogue lacks.
    static CharacterItemPtr makeUnderwear(int bodyTypeId);
    // Every body type's underwear first, then every category of every body type.
    static void makeAll();
};

}  // namespace qm
