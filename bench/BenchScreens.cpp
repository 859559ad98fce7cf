/*
 * Times one randomise cycle on a 990 by 600 stage, driven by the shared Clock instead of real
 * waiting. The setup before the loop is untimed and ordered: the harness resets run first, then
 * the model, art root and pictures are filled in, and last the screen that uses them is built and
 * activated.
 */
#include "character/CharacterBuilder.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "screens/Randomizer.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qm {
namespace {

constexpr int MAX_LOAD_FRAMES = 2000;
constexpr double SLIDE_OUT_MS = 800;

// One randomisation of the randomiser once every picture is cached: the slide-out's steps, the dressing, the
// wait (which ends at once) and the picture of the new avatar.
void BM_RandomizeCycle(benchmark::State& state)
{
    StageHarnessResets::runAll();
    if (!ShippedWardrobe::load(Model::FLAG_SHIP)) {
        state.SkipWithError("no shipped content");
        return;
    }
    Model::instance().setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    for (const auto& item : AssetManager::instance().characterItems()) item->loadAssets();
    // The bound keeps a load that never ends from hanging the run, which goes on after 2000
    // frames.
    for (int frame = 0; frame < MAX_LOAD_FRAMES && UrlLoader::activeLoadCount() > 0; ++frame)
        Clock::instance().advanceFrames(1);
    auto stage = std::make_shared<Stage>(990, 600);
    auto builder = std::make_shared<CharacterBuilder>();
    // A fixed seed keeps the random choices repeatable between runs.
    builder->setRandomSource(RandomCharacter::seeded(300));
    Model::instance().setCharacterBuilder(builder);
    auto screen = std::make_shared<Randomizer>();
    stage->addChild(screen);
    screen->activate();
    for (auto _ : state) {
        screen->randomize();
        // Advancing the clock costs no real wait, so the figure is work done, not animation
        // length.
        Clock::instance().advance(SLIDE_OUT_MS);
        benchmark::DoNotOptimize(screen->avatar()->snapshot().get());
    }
}
BENCHMARK(BM_RandomizeCycle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
