/*
 * Files shared items by body type and slot, by object id and in one running list, so an item is
 * reachable three ways without being copied. Body types must be registered in index order, since
 * the next unused index is what opens a new place.
 */
#include "core/catalogue/CharacterItemRegistry.h"

#include <iostream>

namespace qm {

bool CharacterItemRegistry::addCharacterItem(int bodyTypeIndex, ItemPtr item, const CharacterItemSlot& slot)
{
    const int known = static_cast<int>(m_byBodyType.size());
    if (!item || bodyTypeIndex < 0 || bodyTypeIndex > known) {
        std::cerr << "quillmoor: catalogue: object " << slot.objectId << " not filed under body type "
                  << bodyTypeIndex << " (" << known << " body types so far)\n";
        return false;
    }
    // With two body types known, index 2 opens the third, while 3 was refused above.
    if (bodyTypeIndex == known) m_byBodyType.emplace_back();
    m_byBodyType[static_cast<std::size_t>(bodyTypeIndex)][slot.category][slot.bodypart].push_back(item);
    m_objectsById[slot.objectId] = item;
    // The pointer is moved only here, after the other two containers have taken their copies.
    m_characterItems.push_back(std::move(item));
    return true;
}

bool CharacterItemRegistry::keepPlace(int bodyTypeIndex, const CharacterItemSlot& slot)
{
    const int known = static_cast<int>(m_byBodyType.size());
    if (bodyTypeIndex < 0 || bodyTypeIndex > known) return false;
    if (bodyTypeIndex == known) m_byBodyType.emplace_back();
    // The empty pointer goes only into the slot's list, so readers of that list must expect null.
    m_byBodyType[static_cast<std::size_t>(bodyTypeIndex)][slot.category][slot.bodypart].push_back(nullptr);
    return true;
}

const CharacterItemRegistry::ItemsByCategory& CharacterItemRegistry::getCharacterItems(int bodyTypeIndex) const
{
    // Static, so the returned reference stays valid after the call.
    static const ItemsByCategory none;
    if (bodyTypeIndex < 0 || bodyTypeIndex >= static_cast<int>(m_byBodyType.size())) return none;
    return m_byBodyType[static_cast<std::size_t>(bodyTypeIndex)];
}

CharacterItemRegistry::ItemPtr CharacterItemRegistry::getObjectById(int objectId) const
{
    const auto found = m_objectsById.find(objectId);
    return found == m_objectsById.end() ? nullptr : found->second;
}

}  // namespace qm
