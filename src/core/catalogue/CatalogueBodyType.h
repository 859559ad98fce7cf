#pragma once

#include "core/catalogue/CatalogueObject.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One body type of the character data: for each body part name, the usable objects of the first `bodyPart`
// of that name. A body type without a body or an underwear cannot be worn: it holds no parts, and only keeps
// its place, so the body types after it keep their index.
struct CatalogueBodyType {
    static inline const std::string BODIES = "bodies";
    static inline const std::string UNDERWEAR = "underwear";

    pugi::xml_node node;
    std::map<std::string, std::vector<CatalogueObject>, std::less<>> parts;

    // The objects of the body part; nullptr when the body type has no such part or it holds no usable object.
    const std::vector<CatalogueObject>* part(std::string_view name) const;
    // A body and an underwear: the body type can be worn.
    bool isUsable() const { return part(BODIES) != nullptr && part(UNDERWEAR) != nullptr; }
    // Present on every usable body type.
    const CatalogueObject& body() const { return parts.at(BODIES).front(); }
    const CatalogueObject& underwear() const { return parts.at(UNDERWEAR).front(); }
};

}  // namespace qm
