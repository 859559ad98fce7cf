#pragma once

#include "core/catalogue/AssetManagerDocument.h"
#include "core/catalogue/AssetRecord.h"
#include "core/catalogue/CatalogueIndex.h"
#include "core/catalogue/CharacterItemRegistry.h"
#include "core/startup/ConfigReader.h"
#include "core/util/SteppedWork.h"
#include "core/catalogue/PictureAddresses.h"
#include "core/catalogue/ThumbRecord.h"
#include "platform/display/ListenerOwner.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CarouselItem;
class CatalogueRecordMaker;
class LocalLoader;

// The catalogue of everything an avatar can wear: the picker's category types from the site data, the
// layer and tile records of every body type and category made from the character data in steps, a few a frame,
// the picture addresses of the environment, and the registry of the shared item objects.
class AssetManager : public ListenerOwner {
    class ConstructionToken;

public:
    using AssetTable = std::map<std::string, std::vector<AssetGroup>>;
    using ThumbTable = std::map<std::string, std::vector<ThumbRecordPtr>>;

    // Only instance() can make the token.
    explicit AssetManager(const ConstructionToken&);
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    static AssetManager& instance();
    // Drops the one catalogue, so the next instance() starts empty (tests); its pending parse steps die with it.
    static void reset();

    // Pictures.
    void setEnvironment(std::string environment) { m_addresses.setEnvironment(std::move(environment)); }
    const std::string& environment() const { return m_addresses.environment(); }
    const std::string& pictureFolder() const { return m_addresses.folder(); }
    const std::string& pictureSuffix() const { return m_addresses.suffix(); }
    const std::string& baseUrl() const { return m_addresses.baseUrl(); }
    void setBaseUrl(std::string value) { m_addresses.setBaseUrl(std::move(value)); }

    // Who shows the parse's progress and hears its end; held weakly, so a module that goes away is not called.
    void setDocument(std::weak_ptr<AssetManagerDocument> document) { m_document = std::move(document); }
    std::shared_ptr<AssetManagerDocument> document() const { return m_document.lock(); }
    // The device bundles ("mobileApp" only), set once they have loaded.
    void setLocalLoader(std::shared_ptr<LocalLoader> loader) { m_localLoader = std::move(loader); }
    const std::shared_ptr<LocalLoader>& localLoader() const { return m_localLoader; }
    // The application configuration, for the unlock hints of locked items; set before the parse.
    void setAppConfig(ConfigReader config) { m_appConfig = std::move(config); }
    // Gives the random part of each z value; a value outside [0, 1) is held inside it. Set before the parse.
    void setRandomSource(std::function<double()> source);

    // Site data (the document or its root element): the category types and their body parts. Refused once
    // the parse has begun.
    void setSiteDataXML(const pugi::xml_node& siteData);
    // Category type -> its body part names in file order; empty for a category outside the picker.
    const std::map<std::string, std::vector<std::string>>& categories() const { return m_categories; }
    // The category types in page order.
    const std::vector<std::string>& categoriesOrdered() const { return m_categoriesOrdered; }
    const std::vector<std::string>& getCategoryData() const { return m_categoriesOrdered; }
    // Category type -> page index, for the picker's categories only.
    const std::map<std::string, int>& categoryIds() const { return m_categoryIds; }

    // Character data, kept for the run (and checked here). Refused once the parse has begun.
    void setCharacterAssetXML(std::shared_ptr<const pugi::xml_document> document);
    const std::shared_ptr<const pugi::xml_document>& characterAssetXML() const { return m_characterAssetXML; }

    // Starts the parse: its first step at once, each further step on the next frame; progress up to 0.5,
    // then assetsParsed on the document. Runs once.
    void configCategoryData();
    int parseStepsDone() const { return m_parseStepsDone; }
    int parseStepsTotal() const { return m_parseStepsTotal; }

    // Parse results; empty for a body type or category that has none.
    const std::vector<AssetGroup>& getAssetArray(int bodyTypeIndex, const std::string& category) const;
    const std::vector<ThumbRecordPtr>& getThumbArray(int bodyTypeIndex, const std::string& category) const;
    // One entry per parsed body type: the first group of its "bodies" list; empty for one that cannot be worn.
    std::vector<AssetGroup> getBodyAssets() const;
    // A new underwear record (with a new z fraction) for the body type; nullptr for an unknown index or a body
    // type that cannot be worn.
    AssetRecordPtr getUnderwear(int bodyTypeIndex);
    // Body type names, one appended as the parse reaches each body type.
    const std::vector<std::string>& bodyTypesOrdered() const { return m_bodyTypesOrdered; }
    // For each body type, the name of its body object; empty for one that cannot be worn.
    const std::vector<std::string>& bodyTypeNames() const { return m_bodyTypeNames; }

    // The item registry.
    bool addCharacterItem(int bodyTypeIndex, CharacterItemRegistry::ItemPtr item, const CharacterItemSlot& slot);
    // An empty place in the slot, where the catalogue has an object that cannot be worn.
    bool keepCharacterItemPlace(int bodyTypeIndex, const CharacterItemSlot& slot);
    const CharacterItemRegistry::ItemsByCategory& getCharacterItems(int bodyTypeIndex) const;
    CharacterItemRegistry::ItemPtr getObjectById(int objectId) const;
    // The same item (see CatalogueIndex::sameItemIds) on every body type that has it.
    std::vector<int> sameItemIds(int objectId) const { return m_index.sameItemIds(objectId); }
    CharacterItemRegistry::ItemList sameItems(int objectId) const;
    // The same item on the body type; nullptr when the body type lacks it.
    CharacterItemRegistry::ItemPtr sameItemOn(int objectId, int bodyTypeIndex) const;
    const CharacterItemRegistry::ItemList& characterItems() const { return m_registry.characterItems(); }

    // The chosen body type: the name of the one whose `pos` is `pos`; empty when none is.
    void setBodyTypeById(int pos);
    const std::string& bodyType() const { return m_bodyType; }
    // What has finished loading, by body part.
    void assetLoaded(CharacterItemRegistry::ItemPtr item, const std::string& bodypart);
    void thumbLoaded(std::shared_ptr<CarouselItem> tile, const std::string& bodypart);
    const CharacterItemRegistry::ItemList& loadedItems(const std::string& bodypart) const;
    const std::vector<std::shared_ptr<CarouselItem>>& loadedThumbs(const std::string& bodypart) const;
    // Forgets the chosen body type and what has loaded; the records and the registry stay.
    void startOver();

private:
    // One step of the parse, the asset and the thumbnail tables of a pair taking turns; false once it is done.
    bool runParseStep();
    void runAssetStep();
    void runThumbStep();
    void beginBodyType(int bodyTypeIndex);
    void reportProgress() const;
    bool isUsable(int bodyTypeIndex) const;
    void skipUnusableBefore(int bodyTypeIndex);
    std::vector<AssetGroup> makeBodyGroups(const CatalogueRecordMaker& maker);
    std::vector<AssetGroup> makeLayerGroups(int bodyTypeIndex, const std::string& category);
    std::vector<ThumbRecordPtr> makeTiles(int bodyTypeIndex, const std::string& category) const;
    CatalogueRecordMaker recordMaker() const;

    PictureAddresses m_addresses;
    std::weak_ptr<AssetManagerDocument> m_document;
    std::shared_ptr<LocalLoader> m_localLoader;
    ConfigReader m_appConfig;
    std::function<double()> m_randomFraction;

    std::map<std::string, std::vector<std::string>> m_categories;
    std::vector<std::string> m_categoriesOrdered;
    std::map<std::string, int> m_categoryIds;

    std::shared_ptr<const pugi::xml_document> m_characterAssetXML;
    CatalogueIndex m_index;

    bool m_parseStarted = false;
    int m_parseStepsDone = 0;
    int m_parseStepsTotal = 0;
    int m_parseBodyType = 0;
    std::size_t m_parseCategory = 0;
    SteppedWork m_parse;
    std::vector<AssetTable> m_assetTables;
    std::vector<ThumbTable> m_thumbTables;
    std::vector<std::string> m_bodyTypesOrdered;
    std::vector<std::string> m_bodyTypeNames;

    CharacterItemRegistry m_registry;
    std::string m_bodyType;
    std::map<std::string, CharacterItemRegistry::ItemList> m_loadedItems;
    std::map<std::string, std::vector<std::shared_ptr<CarouselItem>>> m_loadedThumbs;
};

}  // namespace qm
