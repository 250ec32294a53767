// The ride: one frame in the middle of a level, and loading a level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gameplay/track/LevelLoader.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "runner/SessionRecorder.h"
#include "tests/gameplay/BotRide.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;
using Brindo::GameManager;

namespace {

// The bot well into level 1.
struct Ride : BotRide {
    Ride() : BotRide("sb-bench-ride", 8.0) {}
};

void BM_FrameMidRide(benchmark::State& state) {
    Ride ride;
    if (!ride.riding()) {
        state.SkipWithError("the rider is not riding");
        return;
    }
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        allocations += TestSupport::AllocationsDuring([&] { ride.app.Step(); });
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["riding"] = ride.riding() ? 1 : 0;
}
BENCHMARK(BM_FrameMidRide)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same frame with the session written to a file (--record): the bot's pointer moves
// and the frame durations.
void BM_FrameMidRideRecorded(benchmark::State& state) {
    Ride ride;
    const auto file = std::filesystem::temp_directory_path() / "sb-bench-ride.rec";
    Runner::RecordingHeader header;
    header.version = header.lang = header.levels = header.config = "bench";
    Runner::SessionRecorder recorder(file.string(), header);
    int frame = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        allocations += TestSupport::AllocationsDuring([&] {
            recorder.BeforeFrame(frame, false);
            ride.app.Step();
            recorder.FrameDone(frame++, 1.0 / 60.0);
        });
    }
    recorder.End(frame);
    state.counters["allocs/frame"] = double(allocations) / double(frame);
    state.counters["bytes/frame"] = double(std::filesystem::file_size(file)) / double(frame);
    state.counters["riding"] = ride.riding() ? 1 : 0;
    std::filesystem::remove(file);
}
BENCHMARK(BM_FrameMidRideRecorded)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_LevelLoad(benchmark::State& state) {
    Ride ride;
    for (auto _ : state) {
        GameObject* level = Templates::Instantiate("level_05");
        ride.app.Step(); // the level's start step runs (roads, rows of pickups)
        state.PauseTiming();
        Object::Destroy(level);
        ride.app.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// Reading and checking one authored level file (its text already in memory).
void BM_LevelFileRead(benchmark::State& state) {
    const std::string path = Files::Resource("levels/level_05.json");
    const std::string text = *Files::ReadText(path);
    for (auto _ : state) benchmark::DoNotOptimize(Brindo::LevelLoader::LoadText(path, text, 15.0f));
}
BENCHMARK(BM_LevelFileRead)->Unit(benchmark::kMillisecond);

} // namespace
