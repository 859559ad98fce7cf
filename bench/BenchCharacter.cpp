#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/model/Model.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qm {
namespace {

// The shipped catalogue with its wardrobe, and one fully dressed character of body type 0 whose pictures have
// all arrived from the install directory.
struct DressedCharacter {
    std::shared_ptr<CharacterBuilder> builder = std::make_shared<CharacterBuilder>();
    CharacterXml::Document xml = CharacterXml::newCharacter(0);

    DressedCharacter()
    {
        StageHarnessResets::runAll();
        ShippedWardrobe::load(Model::FLAG_SHIP, "images/");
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
