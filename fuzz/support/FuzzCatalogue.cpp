/*
 * Drives the catalogue's parse over a site document and a character document, and traps when it
 * does not run as promised. The model and the catalogue are given their inputs first, then a
 * listener, and then the clock is advanced so that the parse runs through its steps. Once the step
 * counts and the listener agree that it ended exactly once, the catalogue is queried for every
 * body type and category. The model, catalogue and clock are process-wide, so what is set here
 * outlasts the call.
 */
#include "support/FuzzCatalogue.h"

#include "character/CharacterWardrobe.h"
#include "core/catalogue/AssetManager.h"
#include "core/catalogue/AssetManagerDocument.h"
#include "core/model/Model.h"
#include "core/startup/ConfigReader.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"

#include <map>
#include <memory>
#include <string>

namespace qm {

namespace {

constexpr double PARSE_PROGRESS_END = 0.5;

// Hears the parse: its progress never goes back or past its end, and its end comes once.
class ParseWatch : public AssetManagerDocument {
public:
    void updateProgress(double fraction) override
    {
        // The range is tested in negated form so that a NaN traps too, as its comparisons are
        // false. The same fraction twice in a row passes, but a report after the end does not.
        if (!(fraction >= m_progress && fraction <= PARSE_PROGRESS_END) || m_parsed != 0) __builtin_trap();
        m_progress = fraction;
    }
    void assetsParsed() override { ++m_parsed; }
    int parsedCount() const { return m_parsed; }

private:
    double m_progress = 0;
    int m_parsed = 0;
};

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
    // Left before any singleton is touched, so a missing document changes no state.
    if (!config || !siteData || !characterData) return;
    const std::string environment = Model::FLAG_SHIP;
    Model::instance().setEnvironment(environment);
    Model::instance().setAppConfigXML(config);
    Model::instance().setSiteDataXML(siteData);
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setAppConfig(ConfigReader(config, environment));
    // A constant in place of random numbers, so that an input which traps does so again when it is
    // replayed.
    catalogue.setRandomSource([] { return 0.5; });
    catalogue.setSiteDataXML(*siteData);
    catalogue.setCharacterAssetXML(characterData);
    const auto watch = std::make_shared<ParseWatch>();
    catalogue.setDocument(watch);
    catalogue.configCategoryData();
    // One frame more than there are steps, so a parse that takes a step per frame is over before
    // the check.
    Clock::instance().advanceFrames(catalogue.parseStepsTotal() + 1);
    if (catalogue.parseStepsDone() != catalogue.parseStepsTotal() || watch->parsedCount() != 1) __builtin_trap();
    askEverything(catalogue);
}

FuzzCatalogue::Document FuzzCatalogue::shipped(const char* name)
{
    static std::map<std::string, Document> documents;
    // The first result is kept for the whole process, a null one included, so a name is read only
    // once.
    auto found = documents.find(name);
    if (found == documents.end()) found = documents.emplace(name, ShippedWardrobe::readXml(name)).first;
    return found->second;
}

}  // namespace qm
