// One fixed physics step: a rider (kinematic body with a trigger capsule) moving along a road
// through 200 trigger volumes; and a ragdoll tumbling on the road. A fixed number of steps
// each, so their instructions can be counted whatever the machine's load:
//   valgrind --tool=callgrind --toggle-collect='*PhysicsWorld::Step*' bench_physics
// (then callgrind_annotate: the instructions of the steps, warm-up included).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform_physics/PhysicsTestKit.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

class Counter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++entries; }
    int entries = 0;
};

constexpr float kStep = 0.02f;

void BM_StepOneMoverAmong200Triggers(benchmark::State& state) {
    HeadlessApp app(kStep);
    const float length = 300.0f;
    PhysicsTestKit::MakeRoad(3.0f, length, 200);
    for (int i = 0; i < 200; ++i) {
        GameObject* coin = GameObject::Create("coin");
        coin->transform()->position({float(i % 3 - 1), 0.5f, 1.5f * float(i)});
        auto* s = coin->AddComponent<SphereCollider>();
        s->radius(0.4f);
        s->isTrigger(true);
    }
    GameObject* rider = GameObject::Create("rider");
    rider->AddComponent<Rigidbody>()->isKinematic(true);
    auto* capsule = rider->AddComponent<CapsuleCollider>();
    capsule->radius(0.3f);
    capsule->height(1.6f);
    capsule->isTrigger(true);
    auto* counter = rider->AddComponent<Counter>();
    PhysicsWorld& world = Engine::Current().GetModule<PhysicsWorld>();

    float z = 0.0f;
    auto step = [&] {
        z += 15.0f * kStep; // the rider's walker at 100 mph-ish
        if (z > length) z = 0.0f;
        rider->transform()->position({0.0f, 0.8f, z});
        world.Step(kStep);
    };
    for (int i = 0; i < 50; ++i) step(); // warm up
    size_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        allocations += TestSupport::AllocationsDuring([&] { step(); });
        ++steps;
    }
    state.counters["allocs/step"] = double(allocations) / double(steps);
    state.counters["entries"] = double(counter->entries);
}
BENCHMARK(BM_StepOneMoverAmong200Triggers)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_StepTumblingRagdoll(benchmark::State& state) {
    HeadlessApp app(kStep);
    PhysicsTestKit::MakeRoad(3.0f, 1000.0f, 400);
    PhysicsWorld& world = Engine::Current().GetModule<PhysicsWorld>();
    PhysicsTestKit::Ragdoll doll;
    int age = 0;
    auto throwDoll = [&] {
        if (doll.root) Object::Destroy(doll.root);
        app.Step(); // the old one goes at the end of the frame
        doll = PhysicsTestKit::MakeRagdoll({0, 1.2f, 5});
        for (Rigidbody* rb : doll.bodies) rb->velocity({0, 0, 20});
        age = 0;
    };
    throwDoll();
    for (auto _ : state) {
        if (++age > 100) { // keep it tumbling, not asleep
            state.PauseTiming();
            throwDoll();
            state.ResumeTiming();
        }
        world.Step(kStep);
    }
}
BENCHMARK(BM_StepTumblingRagdoll)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
