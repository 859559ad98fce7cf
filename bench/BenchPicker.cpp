#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "character/CharacterBuilder.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "picker/Carousel.h"
#include "picker/Picker.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr int kLoadFrames = 120;
constexpr int kGlideFrames = 12;
constexpr int kFlightFrames = 30;

// The shipped accessories of body type 0 (30 tiles, thumbnails from the install directory) in a carousel placed
// on the flagShip stage as an item page places it, rendered once.
struct CarouselScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(990, 600);
    CarouselPtr carousel;
    BitmapData frame{990, 600, false, 0};
    Renderer renderer;

    CarouselScene()
    {
        StageHarnessResets::runAll();
        ShippedWardrobe::load(Model::FLAG_SHIP, "images/");
        ShippedWardrobe::useInterface();

        carousel = std::make_shared<Carousel>("accessories");
        stage->addChild(carousel);
        const double scale = 1.2;
        carousel->setScale(scale);
        carousel->setCategoryId(6);
        carousel->setStripBaseX(495 / scale);
        carousel->setStripBaseY(540 / scale);
        carousel->setGridBaseX(673 / scale);
        carousel->setGridBaseY(210 / scale);
        carousel->setGridRows(3);
        carousel->setGridCols(4);
        carousel->config(true);
        for (const auto& tile : AssetManager::instance().getThumbArray(0, "accessories")) carousel->prepTile(*tile);
        carousel->loadAssets();
        step(kLoadFrames);
    }

    bool ready() const
    {
        for (const auto& tile : carousel->tiles())
            if (!tile->picture()) return false;
        return carousel->tiles().size() > 12;
    }

    void step(int frames)
    {
        Clock::instance().advanceFrames(frames);
        renderer.render(*stage, frame);
    }
};

// Every tile glides one place; seven of them are on show.
void BM_CarouselGlideFrame(benchmark::State& state)
{
    CarouselScene scene;
    if (!scene.ready()) state.SkipWithError("the shipped thumbnails did not load");
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kGlideFrames == 0) scene.carousel->nextItem();
        scene.step(1);
    }
}
BENCHMARK(BM_CarouselGlideFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The twelve tiles of the first grid page fly into their cells (and, every other flight, back to the strip).
void BM_CarouselGridFlightFrame(benchmark::State& state)
{
    CarouselScene scene;
    if (!scene.ready()) state.SkipWithError("the shipped thumbnails did not load");
    int frame = 0;
    bool toGrid = true;
    for (auto _ : state) {
        if (frame++ % kFlightFrames == 0) {
            if (toGrid)
                scene.carousel->engageGridMode();
            else
                scene.carousel->engageStripMode();
            toGrid = !toGrid;
        }
        scene.step(1);
    }
}
BENCHMARK(BM_CarouselGridFlightFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A long unlocked list (20,000 ids, the carousel's items among them) reaches every tile of the carousel.
void BM_UnlockedListArrives(benchmark::State& state)
{
    CarouselScene scene;
    std::vector<std::string> ids;
    for (int id = 100000; id < 120000; ++id) ids.push_back(std::to_string(id));
    for (const auto& tile : scene.carousel->tiles()) ids.push_back(std::to_string(tile->objectId()));
    for (auto _ : state) {
        Model::instance().setUnlockedItems(ids);
        Event arrived(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE);
        scene.stage->dispatchEvent(arrived);
    }
}
BENCHMARK(BM_UnlockedListArrives)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The shipped content made ready for the builder on the flagShip stage: configuration, art, face and the
// parsed catalogue, its items left for the builder to make.
void prepareBuilder()
{
    StageHarnessResets::runAll();
    ShippedWardrobe::load(Model::FLAG_SHIP, "images/", false);
    ShippedWardrobe::useInterface();
    Model::instance().setCharacterBuilder(std::make_shared<CharacterBuilder>());
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The slowest frame of the builder's page making (one page per frame); the completion frame, which makes every
// item and tile at once, is reported beside it.
void BM_PickerBuildStep(benchmark::State& state)
{
    double completion = 0;
    for (auto _ : state) {
        prepareBuilder();
        auto stage = std::make_shared<Stage>(990, 600);
        auto picker = std::make_shared<Picker>();
        double slowest = secondsOf([&] { stage->addChild(picker); });
        while (!picker->isBuilt()) {
            const double step = secondsOf([] { Clock::instance().advanceFrames(1); });
            if (picker->isBuilt())
                completion = step;
            else
                slowest = std::max(slowest, step);
        }
        state.SetIterationTime(slowest);
    }
    state.counters["completion_ms"] = completion * 1000;
}
BENCHMARK(BM_PickerBuildStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of the built builder on the hair page while the strip glides to the next hair and the avatar is
// redressed with it.
void BM_BuilderFrame(benchmark::State& state)
{
    prepareBuilder();
    auto stage = std::make_shared<Stage>(990, 600);
    BitmapData frame{990, 600, false, 0};
    Renderer renderer;
    auto picker = std::make_shared<Picker>();
    stage->addChild(picker);
    while (!picker->isBuilt()) Clock::instance().advanceFrames(1);
    picker->onBodySelect(0);
    CharacterEvent begin(CharacterEvent::BEGIN);
    stage->dispatchEvent(begin);
    picker->setCategory(3);
    Clock::instance().advanceFrames(kLoadFrames);
    renderer.render(*stage, frame);
    int count = 0;
    for (auto _ : state) {
        if (count++ % kGlideFrames == 0) picker->nextItem();
        Clock::instance().advanceFrames(1);
        renderer.render(*stage, frame);
    }
}
BENCHMARK(BM_BuilderFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
