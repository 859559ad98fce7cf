#pragma once

#include <pugixml.hpp>

#include <vector>

namespace qm {

// One wearable object of the character data that passed the catalogue's checks: a unique id, a thumbnail
// id and at least one layer whose picture id is sound. Views into the character data document.
struct CatalogueObject {
    pugi::xml_node node;
    int objectId = 0;
    // The `asset` elements with a sound picture id, in the data's order.
    std::vector<pugi::xml_node> layers;
};

}  // namespace qm
