#pragma once

#include "core/catalogue/CatalogueBodyType.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// The character data as the catalogue may rely on it. Whatever breaks the data's rules is left out once,
// here, with one line on standard error: a layer whose picture id is not 10 letters or digits, an object
// without layers, an object whose id was used before, and the parts of a body type without a body or an
// underwear (the body type keeps its place, empty). A thumbnail id that is not sound is reported and
// dropped, the object stays; underwear is never shown as a tile and needs none. Everything after this
// check can take the data as sound.
class CatalogueIndex {
public:
    CatalogueIndex() = default;
    // Reads the `bodyType` children of the document's root element; the index views into the document,
    // which must outlive it.
    explicit CatalogueIndex(const pugi::xml_document& document);

    // Every `bodyType` in the data's order; the position is the body type index.
    const std::vector<CatalogueBodyType>& bodyTypes() const { return m_bodyTypes; }
    int size() const { return static_cast<int>(m_bodyTypes.size()); }
    // The ids of the same item (the object of the same name in the same body part) on every body type that
    // has it, in body type order, the id itself among them; just the id for one the index does not hold. An
    // unlock opens the item whatever the body type.
    std::vector<int> sameItemIds(int objectId) const;
    // The same item's id on the body type; none when that body type lacks it.
    std::optional<int> sameItemOn(int objectId, int bodyTypeIndex) const;

private:
    using ItemKey = std::pair<std::string, std::string>;
    void indexItems();

    // Empty unless it has a body and an underwear; its object ids join `m_objectIds` only then.
    CatalogueBodyType readBodyType(const pugi::xml_node& node);
    std::vector<CatalogueObject> readPart(const pugi::xml_node& part, const std::string& where,
                                          std::set<int>& bodyTypeIds) const;
    // `bodyTypeIds`: the ids taken so far by the body type being read, not yet in `m_objectIds`.
    bool readObject(const pugi::xml_node& node, const std::string& where, const std::set<int>& bodyTypeIds,
                    CatalogueObject& object) const;
    static void readThumb(const pugi::xml_node& node, const std::string& where, CatalogueObject& object);

    std::vector<CatalogueBodyType> m_bodyTypes;
    std::set<int> m_objectIds;
    // Body part and name -> (body type index, object id) of each body type's object of that name.
    std::map<ItemKey, std::vector<std::pair<int, int>>> m_items;
    std::map<int, ItemKey> m_itemOfObject;
};

}  // namespace qm
