// One frame of the engine with 1,000 objects, each running a behaviour and a tween.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/tween/TransformTweens.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {
class Spinner : public Behaviour {
public:
    void Update() override {
        // Turns 90 degrees a second; the same angle times 0.01 feeds the sine below, which
        // therefore advances 0.9 radians a second.
        m_angle += 90.0f * Time::deltaTime();
        transform()->localEulerAngles({0, m_angle, 0});
        transform()->localPosition({std::sin(m_angle * 0.01f), 0, 0});
    }

private:
    float m_angle = 0;
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    HeadlessApp app;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* item = GameObject::Create("Item", root->transform());
        item->AddComponent<Spinner>();
        // Endless loops keep the tween alive however many frames the benchmark runs. It drives
        // only the scale, while Spinner writes rotation and position, so neither overwrites the
        // other.
        TransformTweens::Scale(*item->transform(), glm::vec3(1.5f), 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    app.Step(10); // warm up
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Only allocations inside the step are counted, not those of the benchmark's own loop.
        allocations += TestSupport::AllocationsDuring([&] { app.Step(); });
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
