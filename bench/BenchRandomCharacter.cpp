#include "character/CharacterBuilder.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DecodedPictureCache.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace qm {
namespace {

constexpr int PICTURE_SIDE = 512;
constexpr int MAX_LOAD_FRAMES = 2000;

void finishLoads()
{
    for (int frame = 0; frame < MAX_LOAD_FRAMES && UrlLoader::activeLoadCount() > 0; ++frame)
        Clock::instance().advanceFrames(1);
}

// The shipped catalogue on the web with every picture of every item already there, as after a while of use.
bool prepareWardrobe()
{
    StageHarnessResets::runAll();
    if (!ShippedWardrobe::load(Model::FLAG_SHIP)) return false;
    AssetManager& catalogue = AssetManager::instance();
    for (const auto& item : catalogue.characterItems()) item->loadAssets();
    finishLoads();
    return UrlLoader::activeLoadCount() == 0;
}

// The randomiser's next character (drawn, then built again once its pictures are there, so masks and hands
// are settled), scaled to fill a 512 x 512 picture.
std::unique_ptr<BitmapData> randomCharacterPicture(CharacterBuilder& builder)
{
    const auto xml = builder.randomize(-1);
    builder.buildFromXML(*xml, true);
    const Rectangle bounds = builder.getBounds(&builder);
    const double scale = PICTURE_SIDE / std::max({bounds.width, bounds.height, 1.0});
    auto picture = std::make_unique<BitmapData>(PICTURE_SIDE, PICTURE_SIDE, true, 0);
    const Matrix fit =
        Matrix::translation((PICTURE_SIDE - bounds.width * scale) / 2, 0) * Matrix::scaling(scale, scale);
    picture->draw(builder, fit, nullptr, true);
    return picture;
}

std::shared_ptr<CharacterBuilder> seededBuilder()
{
    auto builder = std::make_shared<CharacterBuilder>();
    builder->setRandomSource(RandomCharacter::seeded(512));
    return builder;
}

// One random character as the randomiser shows it, encoded as PNG.
void BM_RandomCharacterPng(benchmark::State& state)
{
    if (!prepareWardrobe()) {
        state.SkipWithError("no shipped content");
        return;
    }
    const auto builder = seededBuilder();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = randomCharacterPicture(*builder)->encodePng();
        bytes += png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngBytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_RandomCharacterPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Encoding one such 512 x 512 picture (the first character of the seed) as PNG.
void BM_PngEncode512(benchmark::State& state)
{
    if (!prepareWardrobe()) {
        state.SkipWithError("no shipped content");
        return;
    }
    const auto picture = randomCharacterPicture(*seededBuilder());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = picture->encodePng();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_PngEncode512)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr int MEMORY_CHARACTERS = 400;

// 400 random characters drawn as the randomiser draws them, each picture fetched when a character first wears
// it: how many bytes of decoded pictures are held at the end and at most on the way (the cache's default
// budget bounds both, however many characters came before).
void BM_PictureMemory(benchmark::State& state)
{
    std::size_t peak = 0;
    std::size_t wardrobeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StageHarnessResets::runAll();
        if (!ShippedWardrobe::load(Model::FLAG_SHIP)) {
            state.SkipWithError("no shipped content");
            return;
        }
        const auto builder = seededBuilder();
        state.ResumeTiming();
        for (int i = 0; i < MEMORY_CHARACTERS; ++i) {
            builder->buildFromXML(*builder->randomize(-1), true);
            finishLoads();
            benchmark::DoNotOptimize(randomCharacterPicture(*builder).get());
            peak = std::max(peak, DecodedPictureCache::instance().heldBytes());
        }
        wardrobeBytes = DecodedPictureCache::instance().heldBytes();
    }
    const DecodedPictureCache& cache = DecodedPictureCache::instance();
    state.counters["decodedBytes"] = static_cast<double>(wardrobeBytes);
    state.counters["peakDecodedBytes"] = static_cast<double>(peak);
    state.counters["pictures"] = static_cast<double>(cache.heldCount());
    state.counters["budgetBytes"] = static_cast<double>(cache.budget());
}

BENCHMARK(BM_PictureMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qm
