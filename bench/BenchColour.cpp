#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "character/ColorPickerScrim.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/time/Clock.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarnessResets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qm {
namespace {

// The web colour screen open on an avatar in long hair, striped tee and pants, with its hair as the colour
// target and the pointer held down on the palette.
struct OpenColourScreen {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(990, 600);
    std::unique_ptr<InputDispatcher> input;
    CharacterBuilderPtr builder;
    std::shared_ptr<Character> avatar;
    ColorPickerScrimPtr screen;
    BitmapData frame{990, 600, false, 0};
    Renderer renderer;

    OpenColourScreen()
    {
        StageHarnessResets::runAll();
        input = std::make_unique<InputDispatcher>(*stage);
        ShippedWardrobe::load(Model::FLAG_SHIP, "images/");
        ShippedWardrobe::useInterface();
        builder = std::make_shared<CharacterBuilder>();
        Model::instance().setCharacterBuilder(builder);
        stage->addChild(builder);
        dress();
        screen = ColorPickerScrim::create();
        stage->addChild(screen);
        for (int frameNo = 0; frameNo < 120 && (!screen->paletteCopy() || avatar->isWaitingForPictures()); ++frameNo)
            Clock::instance().advanceFrames(1);
        screen->activate();
        screen->setY(0);
        Clock::instance().advanceFrames(1);
        for (const auto& layer : builder->characterAssets())
            if (layer->item()->bodypart() == "hair" && layer->isTintable()) builder->setColorTarget(layer);
        const Point start = screen->palette()->localToGlobal({40, 60});
        input->pointerDown(start.x, start.y);
        renderer.render(*stage, frame);
    }

    void dress()
    {
        avatar = std::make_shared<Character>();
        stage->addChild(avatar);
        avatar->setBuilder(builder);
        avatar->config(0);
        avatar->setDefaultBody();
        avatar->addCharacterItem("hair", "hair", 4, true);
        avatar->addCharacterItem("shirts", "shirts", 1, true);
        avatar->addCharacterItem("pants", "pants", 0, true);
        avatar->listenForAssetLoads();
        Model::instance().setCharacter(avatar);
    }
};

// One frame of a drag over the palette: the pointer moves to another colour, the hair's tint group takes it,
// and the stage with the enlarged live compositor is drawn.
void BM_ColourDragFrame(benchmark::State& state)
{
    static OpenColourScreen scene;
    double x = 40;
    for (auto _ : state) {
        x = x >= 200 ? 40 : x + 7;
        const Point at = scene.screen->palette()->localToGlobal({x, 60});
        scene.input->pointerMove(at.x, at.y);
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage, scene.frame));
    }
    state.counters["sampling"] = scene.screen->isSampling() ? 1 : 0;
}
BENCHMARK(BM_ColourDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
