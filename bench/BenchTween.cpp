#include "platform/display/DisplayObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace qm {
namespace {

// One frame with many position and alpha tweens running, as when every carousel tile flies at once.
void BM_TweenFrame(benchmark::State& state)
{
    Clock::reset();
    Tweener::reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(std::make_shared<DisplayObject>());
        Tweener::instance().to(*nodes.back(), 1e6, {.x = 100, .y = 50, .alpha = 0}, ease::inOutExpo);
    }
    for (auto _ : state) Clock::instance().advanceFrames(1);
    state.SetItemsProcessed(state.iterations() * count);
    Tweener::reset();
    Clock::reset();
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(1000);

// Starting tweens that take over from running ones, as hover fades do.
void BM_TweenTakeOver(benchmark::State& state)
{
    Clock::reset();
    Tweener::reset();
    auto node = std::make_shared<DisplayObject>();
    bool up = true;
    for (auto _ : state) {
        Tweener::instance().to(*node, 0.2, {.alphaWithVisibility = up ? 1.0 : 0.0});
        Clock::instance().advanceFrames(1);
        up = !up;
    }
    Tweener::reset();
    Clock::reset();
}
BENCHMARK(BM_TweenTakeOver);

}  // namespace
}  // namespace qm
