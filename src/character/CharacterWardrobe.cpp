/*
 * Turns the catalogue's asset records into CharacterItem objects, each configured with its slot,
 * filled with its layers and registered with AssetManager. The underwear maker handles one record
 * per body type, the category maker a list of record groups. The run over everything ignores the
 * returned items and works through the registrations alone.
 */
#include "character/CharacterWardrobe.h"

#include "core/catalogue/AssetManager.h"

#include <map>

namespace qm {

namespace {

int pageIndex(const std::string& category)
{
    // A category without a page of its own falls back to page 0.
    const auto& pages = AssetManager::instance().categoryIds();
    const auto page = pages.find(category);
    return page == pages.end() ? 0 : page->second;
}

std::string firstBodypart(const std::string& category)
{
    const auto& parts = AssetManager::instance().categories();
    const auto found = parts.find(category);
    // An unlisted category, or one listed without parts, serves as its own body part.
    return found == parts.end() || found->second.empty() ? category : found->second.front();
}

}  // namespace

// An object that cannot be worn (the body of a body type that cannot be worn) still takes its place in its
// body part, so every later item keeps the index its tile and the saved avatars know it by.
std::vector<CharacterItemPtr> CharacterWardrobe::makeCategory(int bodyTypeId, const std::string& category)
{
    auto& catalogue = AssetManager::instance();
    std::vector<CharacterItemPtr> items;
    std::map<std::string, int> nextIndex;
    // Carried from group to group: an empty group has no record to name its part, so it counts
    // towards the part of the group before it, or the category's first part at the start.
    std::string bodypart = firstBodypart(category);
    for (const auto& group : catalogue.getAssetArray(bodyTypeId, category)) {
        if (group.empty()) {
            ++nextIndex[bodypart];
            catalogue.keepCharacterItemPlace(bodyTypeId, {category, bodypart, 0});
            continue;
        }
        const AssetRecord& first = *group.front();
        bodypart = first.bodypart;
        auto item = std::make_shared<CharacterItem>();
        item->setBodyTypeId(bodyTypeId);
        // Indexes run separately for each body part and start at 0. Groups of hat, empty, hat give
        // the two hats 0 and 2, because the empty group used up 1.
        item->config(category, bodypart, first.objectId, nextIndex[bodypart]++, pageIndex(category),
                     first.isLocked.value_or(false));
        catalogue.addCharacterItem(bodyTypeId, item, {category, bodypart, first.objectId});
        for (const auto& record : group) item->addAsset(*record);
        items.push_back(std::move(item));
    }
    return items;
}

CharacterItemPtr CharacterWardrobe::makeUnderwear(int bodyTypeId)
{
    auto& catalogue = AssetManager::instance();
    const auto record = catalogue.getUnderwear(bodyTypeId);
    if (!record) return nullptr;
    auto item = std::make_shared<CharacterItem>();
    item->setBodyTypeId(bodyTypeId);
    // The body type doubles as the index here, so the underwear of body type 2 has index 2.
    item->config(CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, record->objectId, bodyTypeId, 0);
    item->addAsset(*record);
    catalogue.addCharacterItem(bodyTypeId, item,
                               {CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, record->objectId});
    return item;
}

void CharacterWardrobe::makeAll()
{
    auto& catalogue = AssetManager::instance();
    // Body type ids are taken to run from 0 up to the number of body assets without gaps.
    const int bodyTypes = static_cast<int>(catalogue.getBodyAssets().size());
    for (int bodyTypeId = 0; bodyTypeId < bodyTypes; ++bodyTypeId) makeUnderwear(bodyTypeId);
    for (int bodyTypeId = 0; bodyTypeId < bodyTypes; ++bodyTypeId)
        for (const auto& category : catalogue.categoriesOrdered()) makeCategory(bodyTypeId, category);
}

}  // namespace qm
