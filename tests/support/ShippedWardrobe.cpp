#include "support/ShippedWardrobe.h"

#include "character/CharacterWardrobe.h"
#include "core/catalogue/AssetManager.h"
#include "core/device/FontBank.h"
#include "core/startup/ConfigReader.h"
#include "core/device/LocalLoader.h"
#include "core/model/Model.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/text/FontRegistry.h"
#include "platform/time/Clock.h"

#include <filesystem>

namespace qm {

namespace {

constexpr int MAX_BUNDLE_FRAMES = 600;

std::string dataFile(const char* name)
{
    return std::string(QM_DATA_DIR) + "/xml/" + name;
}

bool loadBundles()
{
    auto bundles = std::make_shared<LocalLoader>([] {});
    for (int frame = 0; frame < MAX_BUNDLE_FRAMES && !bundles->isComplete() && bundles->error().empty(); ++frame)
        Clock::instance().advanceFrames(1);
    if (!bundles->isComplete()) return false;
    AssetManager::instance().setLocalLoader(bundles);
    return true;
}

}  // namespace

bool ShippedWardrobe::available()
{
    return std::filesystem::exists(dataFile("character_data.xml"));
}

std::shared_ptr<const pugi::xml_document> ShippedWardrobe::readXml(const char* name)
{
    auto document = std::make_shared<pugi::xml_document>();
    return document->load_file(dataFile(name).c_str()) ? document : nullptr;
}

bool ShippedWardrobe::load(const std::string& environment, const std::string& baseUrl, bool makeWardrobe)
{
    const auto config = readXml("app_config.xml");
    const auto siteData = readXml("site_data.xml");
    const auto characterData = readXml("character_data.xml");
    if (!config || !siteData || !characterData) return false;
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    Model::instance().setEnvironment(environment);
    Model::instance().setSiteDataXML(siteData);
    const ConfigReader reader(config, environment);
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setEnvironment(environment);
    catalogue.setBaseUrl(baseUrl.empty() ? reader.text("imageBasePath/<env>") : baseUrl);
    catalogue.setAppConfig(reader);
    catalogue.setSiteDataXML(*siteData);
    catalogue.setCharacterAssetXML(characterData);
    if (environment == Model::MOBILE_APP && !loadBundles()) return false;
    catalogue.configCategoryData();
    Clock::instance().advanceFrames(catalogue.parseStepsTotal());
    if (makeWardrobe) CharacterWardrobe::makeAll();
    return !catalogue.getBodyAssets().empty();
}

std::shared_ptr<const pugi::xml_document> ShippedWardrobe::useInterface()
{
    const auto config = readXml("app_config.xml");
    Model::instance().setAppConfigXML(config);
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
    if (config) FontBank::instance().setXmlRoot(config->document_element().child("fonts"));
    return config;
}

}  // namespace qm
