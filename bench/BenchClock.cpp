#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

namespace qm {
namespace {

// One frame of a busy program: many repeating timers of the sort the own tweens use, and frame listeners.
void BM_ClockFrameWithTimersAndListeners(benchmark::State& state)
{
    Clock::reset();
    Clock& clock = Clock::instance();
    ListenerOwner owner;
    const int count = static_cast<int>(state.range(0));
    long calls = 0;
    for (int i = 0; i < count; ++i) {
        clock.every(owner, 1000.0 / 33 + i * 0.01, 0, [&calls](int) { ++calls; });
        clock.onFrame(owner, [&calls] { ++calls; });
    }
    for (auto _ : state) clock.advanceFrames(1);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
    Clock::reset();
}
BENCHMARK(BM_ClockFrameWithTimersAndListeners)->Arg(10)->Arg(100)->Arg(1000);

// Delayed calls made and cancelled all the time, as the change-notice batching does.
void BM_ClockScheduleAndCancel(benchmark::State& state)
{
    Clock::reset();
    Clock& clock = Clock::instance();
    ListenerOwner owner;
    for (auto _ : state) {
        ScheduledCall call = clock.callLater(owner, 10, [] {});
        call.cancel();
        clock.advance(1);
    }
    Clock::reset();
}
BENCHMARK(BM_ClockScheduleAndCancel);

}  // namespace
}  // namespace qm
