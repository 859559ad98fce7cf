#include "character/CharacterWardrobe.h"

#include "core/catalogue/AssetManager.h"

#include <map>

namespace qm {

namespace {

int pageIndex(const std::string& category)
{
    const auto& pages = AssetManager::instance().categoryIds();
    const auto page = pages.find(category);
    return page == pages.end() ? 0 : page->second;
}

}  // namespace

std::vector<CharacterItemPtr> CharacterWardrobe::makeCategory(int bodyTypeId, const std::string& category)
{
    auto& catalogue = AssetManager::instance();
    std::vector<CharacterItemPtr> items;
    std::map<std::string, int> nextIndex;
    for (const auto& group : catalogue.getAssetArray(bodyTypeId, category)) {
        if (group.empty()) continue;
        const AssetRecord& first = *group.front();
        auto item = std::make_shared<CharacterItem>();
        item->setBodyTypeId(bodyTypeId);
        item->config(category, first.bodypart, first.objectId, nextIndex[first.bodypart]++, pageIndex(category),
                     first.isLocked.value_or(false));
        catalogue.addCharacterItem(bodyTypeId, item, {category, first.bodypart, first.objectId});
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
    item->config(CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, record->objectId, bodyTypeId, 0);
    item->addAsset(*record);
    catalogue.addCharacterItem(bodyTypeId, item,
                               {CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, record->objectId});
    return item;
}

void CharacterWardrobe::makeAll()
{
    auto& catalogue = AssetManager::instance();
    const int bodyTypes = static_cast<int>(catalogue.getBodyAssets().size());
    for (int bodyTypeId = 0; bodyTypeId < bodyTypes; ++bodyTypeId) makeUnderwear(bodyTypeId);
    for (int bodyTypeId = 0; bodyTypeId < bodyTypes; ++bodyTypeId)
        for (const auto& category : catalogue.categoriesOrdered()) makeCategory(bodyTypeId, category);
}

}  // namespace qm
