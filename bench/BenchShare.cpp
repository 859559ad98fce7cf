/*
 * Times composing a wallpaper and encoding it, with loading kept outside the timed loop. A
 * WallpaperBuild made from a randomised character supplies the layers, which are loaded while the
 * Clock is stepped. They are then split into worn layers and background, and each iteration hands
 * both to a new WallpaperComposite.
 */
#include "character/CharacterBuilder.h"
#include "core/model/Model.h"
#include "dialogs/WallpaperBuild.h"
#include "dialogs/WallpaperComposite.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qm {
namespace {

constexpr int MAX_LOAD_FRAMES = 600;

// The largest configured wallpaper (1920 x 1080) of a fully dressed random character: its full-size layers are
// loaded once, then each iteration fits, places, masks and flattens them over the background and encodes PNG.
void BM_WallpaperFullSize(benchmark::State& state)
{
    StageHarnessResets::runAll();
    if (!ShippedWardrobe::load(Model::FLAG_SHIP, "images/FS/")) {
        state.SkipWithError("no shipped content");
        return;
    }
    auto builder = std::make_shared<CharacterBuilder>();
    // Each draw returns the same number, so chance does not vary the character between runs.
    builder->setRandomSource([] { return 0.5; });
    const auto character = builder->randomize(0);
    WallpaperBuild build(character->document_element(), "images/", "images/backgrounds/meadow_1920x1080.jpg",
                         "meadow", WallpaperMeasures{0.5, 0.55, 0.4, 0.9});
    for (const auto& layer : build.layers()) layer->load();
    for (int frame = 0; frame < MAX_LOAD_FRAMES && UrlLoader::activeLoadCount() > 0; ++frame)
        Clock::instance().advanceFrames(1);
    // The background is the last layer, so the copy stops one short of the end: of 8 layers, 7 are
    // worn. The list must not be empty.
    std::vector<CharacterAssetPtr> wearing(build.layers().begin(), build.layers().end() - 1);
    const CharacterAssetPtr background = build.layers().back();
    // Declared outside the loop so that the last PNG's size can be reported as a counter
    // afterwards.
    std::size_t bytes = 0;
    for (auto _ : state) {
        WallpaperComposite composite(wearing, background, WallpaperMeasures{0.5, 0.55, 0.4, 0.9});
        const auto flat = composite.flatten();
        if (!flat) {
            state.SkipWithError("the background did not load");
            return;
        }
        bytes = flat->encodePng().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["layers"] = static_cast<double>(wearing.size());
    state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WallpaperFullSize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
