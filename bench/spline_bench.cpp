// Nearest-point queries on a winding 500-unit road, as the rider asks each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

// Eleven points about 50 units apart, swinging left and right and up and down.
std::vector<BezierPoint> Road() {
    std::vector<BezierPoint> points;
    for (int i = 0; i <= 10; ++i) {
        const float z = float(i) * 48.0f;
        points.push_back({{std::sin(float(i) * 1.3f) * 15.0f, std::sin(float(i) * 0.7f) * 4.0f, z}, {}, {}});
    }
    return points;
}

struct Fixture {
    HeadlessApp app;
    BezierSpline* spline;
    std::vector<glm::vec3> queries;

    Fixture() {
        spline = GameObject::Create("Road")->AddComponent<BezierSpline>();
        spline->SetPoints(Road());
        spline->localCurve().SetAutoHandles();
        // Positions a little off the road, as a rider steering within its width would be.
        for (int i = 0; i < 256; ++i) {
            const float t = float(i) / 255.0f;
            queries.push_back(spline->GetPoint(t) + glm::vec3(std::sin(float(i)) * 2.0f, 0.5f, std::cos(float(i)) * 0.5f));
        }
    }
};

void BM_NearestPoint(benchmark::State& state) {
    Fixture f;
    const int accuracy = int(state.range(0));
    state.counters["length"] = f.spline->length();
    size_t i = 0, allocations = 0;
    for (auto _ : state) {
        float t;
        allocations += TestSupport::AllocationsDuring(
            [&] { benchmark::DoNotOptimize(f.spline->FindNearestPointTo(f.queries[i++ & 255], t, accuracy)); });
        benchmark::DoNotOptimize(t);
    }
    state.counters["allocs/query"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_NearestPoint)->Arg(100)->Arg(10);

void BM_PointAtDistance(benchmark::State& state) {
    Fixture f;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f.spline->GetPoint(float(i++ & 1023) / 1023.0f));
}
BENCHMARK(BM_PointAtDistance);

} // namespace
