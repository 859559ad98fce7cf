#include "core/catalogue/AssetManager.h"
#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "picker/Carousel.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/text/FontRegistry.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
        const auto config = ShippedWardrobe::readXml("app_config.xml");
        Model::instance().setAppConfigXML(config);
        FontBank::instance().setXmlRoot(config->document_element().child("fonts"));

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

}  // namespace
}  // namespace qm
