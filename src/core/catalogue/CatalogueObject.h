#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace qm {

// One wearable object of the character data that passed the catalogue's checks: a unique id and at least
// one layer whose picture id is sound. Views into the character data document.
struct CatalogueObject {
    pugi::xml_node node;
    int objectId = 0;
    // The thumbnail id when it is sound; empty otherwise, and the object's tile then shows no thumbnail.
    std::string thumb;
    // The `asset` elements with a sound picture id, in the data's order.
    std::vector<pugi::xml_node> layers;
};

}  // namespace qm
