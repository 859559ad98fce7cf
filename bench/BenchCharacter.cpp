#include "character/CharacterBuilder.h"
#include "character/CharacterWardrobe.h"
#include "character/CharacterXml.h"
#include "core/AssetManager.h"
#include "core/Model.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qm {
namespace {

std::shared_ptr<pugi::xml_document> readData(const char* relative)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_file((std::string(QM_DATA_DIR) + "/" + relative).c_str());
    return document;
}

// The shipped catalogue with its wardrobe, and one fully dressed character of body type 0 whose pictures have
// all arrived from the install directory.
struct DressedCharacter {
    std::shared_ptr<CharacterBuilder> builder = std::make_shared<CharacterBuilder>();
    CharacterXml::Document xml = CharacterXml::newCharacter(0);

    DressedCharacter()
    {
        UrlLoader::setResourceRoot(QM_DATA_DIR);
        Model::instance().setEnvironment(Model::FLAG_SHIP);
        AssetManager& catalogue = AssetManager::instance();
        catalogue.setEnvironment(Model::FLAG_SHIP);
        catalogue.setBaseUrl("images/");
        catalogue.setSiteDataXML(*readData("xml/site_data.xml"));
        catalogue.setCharacterAssetXML(readData("xml/character_data.xml"));
        catalogue.configCategoryData();
        Clock::instance().advanceFrames(catalogue.parseStepsTotal());
        CharacterWardrobe::makeAll();

        const std::vector<std::tuple<const char*, const char*, int>> outfit = {
            {"bodies", "bodies", 0},          {"underwear", "underwear", 0},
            {"skin", "skin", 1},              {"expression", "expression", 0},
            {"hair", "hair", 1},              {"shirts", "shirts", 0},
            {"pants", "pants", 0},            {"accessories", "back", 1},
            {"accessories", "mouth accessory", 0}, {"accessories", "chest accessory", 1},
            {"accessories", "hats", 0},       {"accessories", "facial hair", 0},
            {"accessories", "eye accessory", 0},   {"accessories", "neck accessory", 0},
            {"accessories", "hand accessory", 0}};
        for (const auto& [category, bodypart, index] : outfit)
            xml = builder->addCharacterItem(*xml, 0, category, bodypart, index, true);
        builder->buildFromXML(*xml, true);
        const auto& layers = builder->characterAssets();
        for (int frame = 0; frame < 120; ++frame) {
            if (std::all_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->loaded(); })) break;
            Clock::instance().advanceFrames(1);
        }
    }
};

// Building one fully dressed character from its XML (hat over hair and a held item, so both masks are made)
// and writing it back, as every change of an avatar does.
void BM_BuildCharacter(benchmark::State& state)
{
    static DressedCharacter character;
    for (auto _ : state) {
        character.builder->buildFromXML(*character.xml, true);
        benchmark::DoNotOptimize(character.builder->generateXML(0, "Pat"));
    }
    state.counters["layers"] = static_cast<double>(character.builder->characterAssets().size());
    state.counters["masks"] = static_cast<double>(character.builder->characterHairMasks().size() +
                                                  character.builder->characterShirtMasks().size());
}

BENCHMARK(BM_BuildCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
