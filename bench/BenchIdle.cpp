#include "support/RestingScreenTour.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qm {
namespace {

std::string counterName(std::string screen)
{
    for (char& c : screen)
        if (c == ' ' || c == '-') c = '_';
    return "frames_" + screen;
}

// The real start-up on the virtual clock, then each screen at which the program waits for the user: the frames
// drawn over the idle frames at each (the goal is none), and the time of the whole walk.
void BM_IdleRedraws(benchmark::State& state)
{
    std::vector<RestingScreenTour::Rest> rests;
    for (auto _ : state) {
        RestingScreenTour tour;
        rests = tour.run();
    }
    int total = 0;
    for (const RestingScreenTour::Rest& rest : rests) {
        if (!rest.reached) {
            state.SkipWithError(("the tour did not reach the " + rest.screen).c_str());
            return;
        }
        state.counters[counterName(rest.screen)] = rest.framesDrawn;
        total += rest.framesDrawn;
    }
    state.counters["idle_frames_each"] = RestingScreenTour::IDLE_FRAMES;
    state.counters["frames_drawn"] = total;
}
BENCHMARK(BM_IdleRedraws)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qm
