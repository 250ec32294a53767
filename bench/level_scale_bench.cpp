// How a ride frame's cost grows with the level: the same moment of the same ride on the
// first authored level, on a level sixteen times as long and on one as long but packed with
// gates and coins; the game's own work, with its frames built for the null renderer, and in a
// window (drawn with OpenGL and shown; needs a display), where the first level is also
// ridden at every quality step. The rider rides on its own: no bot runs while frames are
// measured. Heap allocations per frame are counted, and frames per second of real time.
//
// The game's own work is measured as a player's device does it: a renderer builds every
// frame, and what it sees decides which particle systems run (those out of sight sleep). The
// time reported is the frame's CPU time without that building, and callgrind doesn't count
// the building's instructions either.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/BenchLevels.h"
#include "bench/BenchRide.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kFrames = 120; // two seconds of ride, from two seconds after its start

using Mode = BenchRide::Mode;

// CPU seconds of every thread of the process: with a software renderer its raster threads'
// work, which wall time on a shared machine hides.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The frames measured, and the heap allocations they made. A function of its own, so the work
// of the frames alone can be counted whatever the machine's load:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*' bench_level_scale
//       --benchmark_filter='RideLong/1'   (then callgrind_annotate: instructions in all)
// The game's own frames (mode 0) report their time by hand: the frame's without its building.
__attribute__((noinline)) size_t MeasuredFrames(benchmark::State& state, BenchRide& ride, bool gameAlone) {
    size_t allocations = 0;
    ride.Measuring(true);
    for (auto _ : state) {
        const double before = ride.gameSeconds();
        allocations += TestSupport::AllocationsDuring([&] { ride.Step(); });
        if (gameAlone) state.SetIterationTime(ride.gameSeconds() - before);
    }
    ride.Measuring(false);
    return allocations;
}

void RideFrames(benchmark::State& state, const std::string& level, Mode mode, int quality = 0) {
    BenchRide ride(level, mode, quality);
    if (const std::string why = ride.error(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const size_t allocations = MeasuredFrames(state, ride, mode == Mode::Logic);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["allCpuMs"] = cpu * 1000.0 / double(state.iterations());
    state.counters["riding"] = ride.riding() ? 1 : 0;
    state.counters["fps"] = seconds > 0.0 ? double(state.iterations()) / seconds : 0.0;
    if (Platform::RenderSystem* render = ride.render()) {
        const Platform::RenderStats& s = render->stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["meshes"] = s.meshes;
        state.counters["culled"] = s.culled;
        state.counters["quads"] = s.quads;
        state.counters["triangles"] = s.triangles;
        if (mode == Mode::Window) {
            state.counters["programSwitches"] = s.programSwitches;
            state.counters["stateChanges"] = s.stateChanges;
            state.counters["uniforms"] = s.uniformUploads;
            state.counters["bufferUploads"] = s.bufferUploads;
            state.counters["copies"] = s.copies;
        }
    }
}

Mode ModeOf(const benchmark::State& state) { return Mode(state.range(0)); }

void BM_RideNormal(benchmark::State& state) { RideFrames(state, BenchLevels::Normal(), ModeOf(state)); }
void BM_RideLong(benchmark::State& state) { RideFrames(state, BenchLevels::Long(), ModeOf(state)); }
void BM_RideDense(benchmark::State& state) { RideFrames(state, BenchLevels::Dense(), ModeOf(state)); }
// The first level in the window at each quality step.
void BM_RideWindowAtQuality(benchmark::State& state) {
    RideFrames(state, BenchLevels::Normal(), Mode::Window, int(state.range(0)));
}

// The first level in the window paced as the game paces it (its frame rate, 60), the quality
// step following the frame times from full quality, as a player's first ride does.
void BM_RideWindowPaced(benchmark::State& state) {
    BenchRide ride(BenchLevels::Normal(), Mode::Window, -1, true);
    if (const std::string why = ride.error(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) ride.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = seconds > 0.0 ? double(state.iterations()) / seconds : 0.0;
    state.counters["step"] = ride.qualityStep();
    state.counters["riding"] = ride.riding() ? 1 : 0;
}

// Building one frame of the ride for the null renderer: walking the scene, culling,
// ordering and batching what the camera and the interface show.
void BM_BuildRideFrame(benchmark::State& state) {
    BenchRide ride(BenchLevels::Normal(), Mode::Headless);
    Platform::RenderSystem* render = ride.render();
    if (const std::string why = ride.error(); !why.empty() || !render) {
        state.SkipWithError(why.empty() ? "no renderer" : why.c_str());
        return;
    }
    size_t allocations = 0;
    for (auto _ : state) allocations += TestSupport::AllocationsDuring([&] { render->RenderFrameNow(); });
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["drawCalls"] = render->stats().drawCalls;
}

} // namespace

// Argument: 0 the game's own work (its time by hand), 1 frames built for the null renderer,
// 2 in a window (full quality).
BENCHMARK(BM_RideNormal)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideLong)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideDense)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideNormal)->DenseRange(1, 2)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideLong)->DenseRange(1, 2)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideDense)->DenseRange(1, 2)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideWindowAtQuality)->DenseRange(0, Platform::RenderQuality::kLowest)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_RideWindowPaced)->Unit(benchmark::kMillisecond)->Iterations(kFrames * 2);
BENCHMARK(BM_BuildRideFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
