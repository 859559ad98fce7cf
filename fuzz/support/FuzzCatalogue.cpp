#include "support/FuzzCatalogue.h"

#include "character/CharacterWardrobe.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "core/startup/ConfigReader.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"

#include <map>
#include <string>

namespace qm {

namespace {

void askEverything(AssetManager& catalogue)
{
    const int bodyTypes = static_cast<int>(catalogue.bodyTypesOrdered().size());
    for (int bodyType = 0; bodyType < bodyTypes; ++bodyType) {
        catalogue.getUnderwear(bodyType);
        for (const auto& [category, bodyparts] : catalogue.categories()) {
            catalogue.getAssetArray(bodyType, category);
            catalogue.getThumbArray(bodyType, category);
        }
        catalogue.setBodyTypeById(bodyType);
    }
    catalogue.getBodyAssets();
    CharacterWardrobe::makeAll();
}

}  // namespace

void FuzzCatalogue::parse(const Document& siteData, const Document& characterData)
{
    const Document config = shipped("app_config.xml");
    if (!config || !siteData || !characterData) return;
    const std::string environment = Model::FLAG_SHIP;
    Model::instance().setEnvironment(environment);
    Model::instance().setAppConfigXML(config);
    Model::instance().setSiteDataXML(siteData);
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setAppConfig(ConfigReader(config, environment));
    catalogue.setRandomSource([] { return 0.5; });
    catalogue.setSiteDataXML(*siteData);
    catalogue.setCharacterAssetXML(characterData);
    catalogue.configCategoryData();
    Clock::instance().advanceFrames(catalogue.parseStepsTotal());
    askEverything(catalogue);
}

FuzzCatalogue::Document FuzzCatalogue::shipped(const char* name)
{
    static std::map<std::string, Document> documents;
    auto found = documents.find(name);
    if (found == documents.end()) found = documents.emplace(name, ShippedWardrobe::readXml(name)).first;
    return found->second;
}

}  // namespace qm
