#pragma once

#include "core/catalogue/CharacterItemSlot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CharacterItem;

// Every shared wearable item, filed by body type, category type and body part (the position in a slot's list
// is the item's index there, an empty place for an object that cannot be worn), by object id, and in the order of registration. Nothing is ever taken out.
class CharacterItemRegistry {
public:
    using ItemPtr = std::shared_ptr<CharacterItem>;
    using ItemList = std::vector<ItemPtr>;
    // category type -> body part -> items
    using ItemsByCategory = std::map<std::string, std::map<std::string, ItemList>>;

    // Body type indices arrive in order from 0: an index above the number of body types seen so far would be
    // filed under the wrong body type, so it is refused with a line on standard error, as are a negative one
    // and a missing item. A later item with the same object id replaces the earlier one in the id lookup.
    bool addCharacterItem(int bodyTypeIndex, ItemPtr item, const CharacterItemSlot& slot);

    // Keeps an empty place in the slot, for an object that cannot be worn, so the later items keep their index.
    // Refused like an item of an unknown body type.
    bool keepPlace(int bodyTypeIndex, const CharacterItemSlot& slot);

    // Files an empty body type in the next place, for one that cannot be worn, so the later ones keep their
    // index.
    void skipBodyType() { m_byBodyType.emplace_back(); }
    int bodyTypeCount() const { return static_cast<int>(m_byBodyType.size()); }

    // Empty for a body type that has no items.
    const ItemsByCategory& getCharacterItems(int bodyTypeIndex) const;
    // The item registered last under the id; nullptr when none was.
    ItemPtr getObjectById(int objectId) const;
    const ItemList& characterItems() const { return m_characterItems; }

private:
    std::vector<ItemsByCategory> m_byBodyType;
    std::map<int, ItemPtr> m_objectsById;
    ItemList m_characterItems;
};

}  // namespace qm
