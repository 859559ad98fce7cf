#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qm {
namespace {

constexpr int kLayers = 24;
constexpr int kLayerWidth = 200;
constexpr int kLayerHeight = 320;

// A layer picture: a soft-edged blob in part of the shared canvas, transparent elsewhere.
BitmapDataPtr layerPicture(int index)
{
    Shape blob;
    blob.graphics().beginFill(0x808080 + static_cast<std::uint32_t>(index) * 0x030201);
    blob.graphics().drawEllipse(20 + index % 5 * 8, 10 + index * 11, 160 - index % 5 * 16, 60 + index % 4 * 30);
    auto picture = std::make_shared<BitmapData>(kLayerWidth, kLayerHeight, true, 0);
    picture->draw(blob);
    return picture;
}

// The character of the creator: 24 tinted layers on one canvas, one masked layer and a glow round them all,
// in a holder (drawing the holder into a bitmap keeps the glow, as the snapshot of the creator does).
std::shared_ptr<Sprite> character()
{
    auto holder = std::make_shared<Sprite>();
    auto body = std::make_shared<Sprite>();
    for (int i = 0; i < kLayers; ++i) {
        auto layer = std::make_shared<Bitmap>(layerPicture(i));
        layer->setColorTransform(ColorTransform::tint(0x203040 + static_cast<std::uint32_t>(i) * 0x070503));
        body->addChild(layer);
    }
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawEllipse(30, 40, 140, 200);
    body->addChild(mask);
    body->getChildAt(5)->setMask(mask);
    body->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 0.1, 32, 32, 2, 1)});
    holder->addChild(body);
    return holder;
}

// The stage of the creator: the character, 7 thumbnails and 10 outlined labels.
struct CreatorFrame {
    Stage stage{990, 600};
    std::shared_ptr<Sprite> everything = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> avatar = character();
    BitmapData frame{990, 600, false, 0};
    Renderer renderer;

    CreatorFrame()
    {
        stage.addChild(everything);
        everything->addChild(avatar);
        avatar->setPosition(395, 140);
        const auto thumbnail = std::make_shared<BitmapData>(50, 50, false, 0x99BBDD);
        for (int i = 0; i < 7; ++i) {
            auto bitmap = std::make_shared<Bitmap>(thumbnail);
            bitmap->setPosition(40 + i * 60, 500);
            everything->addChild(bitmap);
        }
        for (int i = 0; i < 10; ++i) {
            auto label = std::make_shared<Shape>();
            label->graphics().beginFill(0xFFFFFF);
            label->graphics().drawRoundRect(0, 0, 120, 24, 8);
            label->setPosition(700, 40 + i * 50);
            label->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 255, 1)});
            everything->addChild(label);
        }
        renderer.render(stage, frame);
    }
};

// Everything moves by half a pixel each frame, so no kept layer fits: the whole frame is drawn anew.
void BM_FrameRender(benchmark::State& state)
{
    CreatorFrame scene;
    double shift = 0;
    for (auto _ : state) {
        shift = shift == 0 ? 0.5 : 0;
        scene.everything->setX(shift);
        benchmark::DoNotOptimize(scene.renderer.render(scene.stage, scene.frame));
    }
}
BENCHMARK(BM_FrameRender)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The character moves by a whole pixel: its glow and mask layers are reused.
void BM_FrameCharacterMoved(benchmark::State& state)
{
    CreatorFrame scene;
    int step = 0;
    for (auto _ : state) {
        scene.avatar->setX(395 + (++step & 1));
        benchmark::DoNotOptimize(scene.renderer.render(scene.stage, scene.frame));
    }
}
BENCHMARK(BM_FrameCharacterMoved)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FrameUnchanged(benchmark::State& state)
{
    CreatorFrame scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.renderer.render(scene.stage, scene.frame));
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DrawCharacter(benchmark::State& state)
{
    const auto avatar = character();
    BitmapData snapshot(kLayerWidth, kLayerHeight, true, 0);
    for (auto _ : state) {
        snapshot.fillRect(snapshot.rect(), 0);
        snapshot.draw(*avatar);
    }
}
BENCHMARK(BM_DrawCharacter)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
