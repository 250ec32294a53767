// How a ride frame's cost grows with the level: the same moment of the same ride on the
// first authored level, on a level sixteen times as long and on one as long but packed with
// gates and coins. Headless (the game's logic and the building of what would be drawn) and
// in a window (drawn with OpenGL and shown; needs a display). The rider rides on its own:
// no bot runs while frames are measured. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/BenchLevels.h"
#include "bench/BenchRide.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kFrames = 120; // two seconds of ride, from two seconds after its start

void RideFrames(benchmark::State& state, const std::function<std::string()>& level, bool windowed) {
    BenchRide ride(level(), windowed);
    if (const std::string why = ride.error(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { ride.Step(); });
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["riding"] = ride.riding() ? 1 : 0;
}

void BM_RideNormal(benchmark::State& state) { RideFrames(state, BenchLevels::Normal, state.range(0) != 0); }
void BM_RideLong(benchmark::State& state) { RideFrames(state, [] { return BenchLevels::Long(); }, state.range(0) != 0); }
void BM_RideDense(benchmark::State& state) { RideFrames(state, BenchLevels::Dense, state.range(0) != 0); }

} // namespace

// Argument: 0 headless, 1 in a window.
BENCHMARK(BM_RideNormal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideLong)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideDense)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
