/*
 * Times drawing one dressed avatar with each configured forum expression in turn and encoding
 * every result as PNG. ForumSet does the slow preparation: it loads the wardrobe, dresses the
 * avatar, collects one item per expression and runs the clock until the pictures are in. The timed
 * loop then only swaps expressions, redraws and encodes. It never advances the clock, so any
 * picture it needs has to be there before it starts.
 */
#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "dialogs/ForumAvatarScrim.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qm {
namespace {

// A dressed avatar of body type 0 and the forum expression of every configured position, all pictures arrived.
struct ForumSet {
    std::shared_ptr<CharacterBuilder> builder = std::make_shared<CharacterBuilder>();
    std::shared_ptr<Character> avatar = std::make_shared<Character>();
    std::vector<CharacterItemPtr> expressions;

    ForumSet()
    {
        StageHarnessResets::runAll();
        ShippedWardrobe::load(Model::FLAG_SHIP, "images/");
        Model::instance().setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
        Model::instance().setCharacterBuilder(builder);
        avatar->setBuilder(builder);
        avatar->setDefaultBody();
        avatar->addCharacterItem("hair", "hair", 1, true, false);
        avatar->addCharacterItem("shirts", "shirts", 0, true, false);
        const pugi::xml_node character = avatar->characterData()->document_element();
        // The number of positions is not known beforehand: the first one without a picture ends
        // the list, so a gap would also hide the positions after it.
        for (int position = 0;; ++position) {
            const std::string url = ForumAvatarScrim::expressionPicture(character, position);
            if (url.empty()) break;
            auto item = std::make_shared<CharacterItem>();
            item->config(CharacterBuilder::EXPRESSION, CharacterBuilder::EXPRESSION, -1, -1,
                         AssetManager::instance().categoryIds().at(CharacterBuilder::EXPRESSION));
            item->addAsset(CharacterAssetFields{.url = url, .objectId = -1, .zIndex = ForumAvatarScrim::EXPRESSION_Z,
                                                .tintGroup = 0});
            item->loadAssets();
            expressions.push_back(item);
        }
        builder->buildFromXML(*avatar->characterData(), true);
        // At most 120 frames are spent waiting, so a picture that never arrives cannot hang the
        // run. The check comes before the advance, so no frame is spent if everything is already
        // loaded.
        for (int frame = 0; frame < 120; ++frame) {
            const auto loaded = [](const auto& layer) { return layer->loaded(); };
            const auto& layers = builder->characterAssets();
            // front() relies on the one asset added to each item above. With no expressions the
            // second test is true at once and only the builder's layers count.
            const bool all = std::all_of(layers.begin(), layers.end(), loaded) &&
                             std::all_of(expressions.begin(), expressions.end(),
                                         [&](const auto& item) { return item->assets().front()->loaded(); });
            if (all) break;
            Clock::instance().advanceFrames(1);
        }
    }
};

// Every configured forum avatar drawn with its expression forced in and encoded as PNG, as a run makes them.
void BM_ForumAvatarSet(benchmark::State& state)
{
    // Static, because the library may call this function several times while it looks for an
    // iteration count; the set is built on the first call and kept.
    static ForumSet set;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Starting from zero in each iteration makes the counter the size of one whole set, not a
        // sum that grows with the iterations.
        bytes = 0;
        for (const CharacterItemPtr& expression : set.expressions) {
            set.avatar->setCharacterItemDirect(expression);
            set.avatar->refreshBitmap(true, expression);
            bytes += set.avatar->snapshot()->bitmapData()->encodePng().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pictures"] = static_cast<double>(set.expressions.size());
    state.counters["pngBytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_ForumAvatarSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
