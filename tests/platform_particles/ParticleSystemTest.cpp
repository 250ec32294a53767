/*
 * Drives a particle system through a headless app at fixed 0.02 s steps, so times and counts can
 * be worked out exactly: 50 steps make one second. The fixture creates one object with one system,
 * and tests set its modules, call Play, Emit, Stop or Clear, step the app and read the particles.
 * Covered are playback states, children, motion, emission shapes, repeatability, the particle cap,
 * allocations, self-destruction and resting when idle. Random numbers come from a global
 * generator, seeded anew for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

// Members are initialized in the order they are declared: the app first, then the object, then the
// component added to it. Reordering them would use a pointer before it is set.
struct ParticleTest : ::testing::Test {
    HeadlessApp app{1.0 / 50.0};
    GameObject* go = GameObject::Create("FX");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();

    void SetUp() override {
        Random::InitState(7);
        // Taking that empty frame here means each later Step(n) advances exactly n * 0.02 s.
        // Otherwise the timings below would all be one step short.
        app.Step(); // the first frame has no duration
    }
    // A one-shot burst of `count` particles living `lifetime` seconds.
    void MakeBurst(ParticleSystem* system, int count, float lifetime) {
        system->main.loop = false;
        system->main.duration = 0.5f;
        system->main.startLifetime = lifetime;
        system->emission.rateOverTime = 0.0f;
        // All particles appear at time 0 in a single cycle, and the rate of 0 set above keeps any
        // others from joining them.
        system->emission.bursts = {{0.0f, count, 1, 0.01f}};
    }
    // A steady stream: 50 particles a second, each living 2 seconds.
    void MakeStream(ParticleSystem* system) {
        system->main.startLifetime = 2.0f;
        system->emission.rateOverTime = 50.0f;
    }
};

} // namespace

TEST_F(ParticleTest, BurstParticlesAllExpireAfterTheirLifetime) {
    ps->main.playOnAwake = false;
    MakeBurst(ps, 20, 1.0f);
    ps->Play();
    app.Step();
    EXPECT_EQ(ps->particleCount(), 20u);
    // 46 steps make 0.92 s, just under the lifetime of 1 s; the next ten bring it to 1.12 s. The
    // 0.5 s duration ended long before, so it is the last particle that decides when the system
    // stops.
    app.Step(45); // 0.9 s
    EXPECT_EQ(ps->particleCount(), 20u);
    app.Step(10); // 1.1 s
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot stops itself when it is over";
    EXPECT_FALSE(ps->IsEmittingOrAlive());
}

TEST_F(ParticleTest, PlaysOnAwakeWithSettingsMadeAfterCreation) {
    MakeStream(ps);
    app.Step(50);
    EXPECT_TRUE(ps->isPlaying());
    // 50 a second for one second; the margin of one allows for rounding in the share emitted per
    // step.
    EXPECT_NEAR(double(ps->particleCount()), 50.0, 1.0);
    EXPECT_NEAR(ps->time(), 1.0f, 1e-3f);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOnClearRemovesThem) {
    MakeStream(ps);
    app.Step(50);
    const size_t before = ps->particleCount();
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    // At the stop the ages spread from 0 to 1 s. After another 1.5 s those older than 0.5 s have
    // passed 2 s, so about half remain. The 30 steps further on bring it to 2.1 s, past the life
    // of even the youngest.
    app.Step(75); // the first half of them are older than their lifetime
    EXPECT_GT(ps->particleCount(), 0u);
    EXPECT_LT(ps->particleCount(), before) << "no new ones, the old ones expire";
    app.Step(30);
    EXPECT_EQ(ps->particleCount(), 0u);

    // Clear empties at once but a playing system keeps emitting.
    ps->Play();
    app.Step(25);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying());
    app.Step(10);
    EXPECT_GT(ps->particleCount(), 0u);

    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0u);
    app.Step(10);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    MakeStream(ps);
    app.Step(20);
    ps->Pause();
    const size_t count = ps->particleCount();
    const glm::vec3 first = ps->particles()[0].position;
    // 0.6 s pass in the app, but neither emission nor motion nor the system's own clock may move
    // while it is paused.
    app.Step(30);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].position, first);
    ps->Play();
    EXPECT_NEAR(ps->time(), 0.4f, 1e-4f) << "resumed, not restarted";
    app.Step(5);
    EXPECT_GT(ps->particleCount(), count);
}

TEST_F(ParticleTest, WithChildrenReachesSystemsBelow) {
    GameObject* child = GameObject::Create("Sparks", go->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    for (ParticleSystem* s : {ps, sparks}) {
        // Set before the child's first update. Otherwise it would start by itself, and the check
        // that Play(false) leaves it alone would fail.
        s->main.playOnAwake = false;
        MakeStream(s);
    }
    ps->Play(false);
    app.Step(10);
    EXPECT_FALSE(sparks->isPlaying());
    ps->Play();
    app.Step(10);
    EXPECT_TRUE(sparks->isPlaying());
    ps->Pause();
    EXPECT_TRUE(sparks->isPaused());
    ps->Play();
    // Only the parent stops here. The calls after it still have to reach the playing child, so a
    // stopped parent must not end the walk down.
    ps->Stop(false);
    EXPECT_TRUE(sparks->isPlaying());
    ps->Clear();
    EXPECT_EQ(sparks->particleCount(), 0u);
    ps->Stop();
    EXPECT_TRUE(sparks->isStopped());
}

TEST_F(ParticleTest, MotionColourAndSimulationSpace) {
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 2.0f;
    ps->main.gravityModifier = 1.0f;
    ps->main.startColor = Color(1, 1, 1, 0.5f);
    ps->colorOverLifetime.enabled = true;
    // Halfway through the 2 s lifetime green has gone from 1 to 0.5. The gradient's alpha stays 1,
    // so the 0.5 seen below comes from the start colour alone.
    ps->colorOverLifetime.gradient = Gradient({{Color::white, 0.0f}, {Color::red, 1.0f}}, {{1.0f, 0.0f}});
    ps->shape.type = ParticleShapeType::Point;
    ps->Emit(1);
    app.Step(50); // one second
    const Particle& p = ps->particles()[0];
    // Free fall for one second gives 0.5 * 9.81 = 4.905 down. Moving in steps of 0.02 s can be off
    // by about 0.5 * 9.81 * 0.02 = 0.098, which the tolerance covers.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.color.g, 0.5f, 0.02f) << "halfway from white to red";
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f) << "tinted by the start colour";

    // Local particles move with their system; world ones stay where they were emitted.
    ps->main.gravityModifier = 0.0f;
    ps->Clear();
    ps->Emit(1);
    // The particle was emitted at the origin with no speed, so the 10 can come only from the
    // object's new position.
    go->transform()->position({10, 0, 0});
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 10.0f, 1e-5f);
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // Old particles are cleared so that index 0 is one emitted under the new space setting. It is
    // born with the object at x = 10 and must stay there when the object goes back.
    ps->Clear();
    ps->Emit(1);
    go->transform()->position({0, 0, 0});
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 10.0f, 1e-5f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    // Pairs a shape with the rule for its particles. No step is run between Emit and the check, so
    // position and velocity are those at birth.
    struct Case {
        ParticleShapeType type;
        std::function<void(const Particle&)> check;
    };
    const float speed = 2.0f;
    const Case cases[] = {
        {ParticleShapeType::Sphere,
         [&](const Particle& p) {
             EXPECT_LE(glm::length(p.position), 1.5f + 1e-4f);
             // The dot product of two unit vectors is 1 only when they point the same way:
             // particles leave straight out from the centre.
             EXPECT_NEAR(glm::dot(glm::normalize(p.position), p.velocity / speed), 1.0f, 1e-3f);
         }},
        {ParticleShapeType::Cone,
         [&](const Particle& p) {
             EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
             EXPECT_LE(glm::length(p.position), 1.5f + 1e-4f);
             // Directions stay within 25 degrees of +z, so the forward share of the speed is at
             // least cos(25 degrees), about 0.906.
             EXPECT_GE(p.velocity.z / speed, std::cos(glm::radians(25.0f)) - 1e-4f);
         }},
        {ParticleShapeType::Box,
         [&](const Particle& p) {
             // The limits are half of boxSize {2, 3, 4}, as the box is centred on the system.
             EXPECT_LE(std::abs(p.position.x), 1.0f);
             EXPECT_LE(std::abs(p.position.y), 1.5f);
             EXPECT_LE(std::abs(p.position.z), 2.0f);
             EXPECT_EQ(p.velocity, glm::vec3(0, 0, speed));
         }},
        {ParticleShapeType::Edge,
         [&](const Particle& p) {
             EXPECT_LE(std::abs(p.position.x), 1.5f);
             EXPECT_EQ(p.position.y, 0.0f);
             EXPECT_EQ(p.velocity, glm::vec3(0, speed, 0));
         }},
    };
    ps->main.playOnAwake = false;
    ps->main.startSpeed = speed;
    ps->shape.radius = 1.5f;
    ps->shape.boxSize = {2, 3, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ps->Clear();
        ps->shape.type = c.type;
        ps->Emit(200);
        ASSERT_EQ(ps->particleCount(), 200u);
        for (const Particle& p : ps->particles()) c.check(p);
    }
    // A thin shell emits from the surface only.
    ps->Clear();
    ps->shape.type = ParticleShapeType::Sphere;
    ps->shape.radiusThickness = 0.0f;
    ps->Emit(50);
    for (const Particle& p : ps->particles()) EXPECT_NEAR(glm::length(p.position), 1.5f, 1e-4f);
}

TEST_F(ParticleTest, RepeatsForASeedCapsItsCountAndStopsAllocating) {
    // Each call seeds the generator, drops old particles and ends the previous run before playing
    // again, so both calls start alike whichever is evaluated first. The positions must then match
    // exactly, without tolerance.
    const auto run = [this] {
        Random::InitState(99);
        ps->Clear();
        ps->Stop();
        ps->main.startSpeed = ParticleRange(1.0f, 3.0f);
        ps->main.startSize = ParticleRange(0.1f, 0.5f);
        ps->shape.type = ParticleShapeType::Sphere;
        MakeStream(ps);
        ps->Play();
        app.Step(30);
        std::vector<glm::vec3> positions;
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(), run());

    ps->main.maxParticles = 40;
    // 1000 a second is 20 a step, so the 30 or so particles already alive reach the cap of 40
    // almost at once.
    ps->emission.rateOverTime = 1000.0f;
    ps->emission.bursts = {{0.1f, 0, 0, 0.1f}}; // a repeating burst of none: exercises the cycle logic
    app.Step(10);
    EXPECT_EQ(ps->particleCount(), 40u);
    // 200 steps are 4 s, twice the lifetime. Particles expire and are replaced while allocations
    // are counted, so the reuse of their storage is tested as well.
    EXPECT_EQ(TestSupport::AllocationsDuring([&] { app.Step(200); }), 0u) << "nothing allocated once warmed";
    EXPECT_EQ(ps->particleCount(), 40u);
}

TEST_F(ParticleTest, ABurstMadeBeforeItsFirstUpdatePlaysWithoutAllocating) {
    // As a pickup's burst is made: settings after creation, played only when it is collected;
    // or as a button's sparks are: under a hidden screen, reserved once made, shown later.
    for (const bool hidden : {false, true}) {
        GameObject* pickup = GameObject::Create("Pickup");
        auto* burst = pickup->AddComponent<ParticleSystem>();
        burst->main.playOnAwake = false;
        burst->main.maxParticles = 12;
        MakeBurst(burst, 12, 0.5f);
        if (hidden) {
            pickup->SetActive(false);
            // An inactive object gets no first update to set up its storage, so it is reserved by
            // hand. Without this the allocation would fall into the measured part.
            burst->Reserve();
        }
        app.Step(); // its first update, when shown
        // Just showing, playing and two steps are measured; creation and setup come before. In the
        // shown case the object is active already. After 0.04 s all 12 particles, exactly the cap,
        // are still alive.
        EXPECT_EQ(TestSupport::AllocationsDuring([&] {
                      pickup->SetActive(true);
                      burst->Play();
                      app.Step(2);
                  }),
                  0u)
            << (hidden ? "made hidden" : "made shown");
        EXPECT_EQ(burst->particleCount(), 12u);
    }
}

TEST_F(ParticleTest, StopActionDestroysTheFinishedEffect) {
    MakeBurst(ps, 5, 0.2f);
    ps->main.stopAction = ParticleStopAction::Destroy;
    // The object will be destroyed, which leaves the fixture's raw pointers dangling. The handle
    // turns false instead, so nothing else may be used after the last step.
    Ref<GameObject> handle(go);
    // After 0.2 s the 0.5 s cycle is still running, so the object must remain even though its
    // particles are at the end of their lives.
    app.Step(10);
    EXPECT_TRUE(handle);
    app.Step(40);
    EXPECT_FALSE(handle) << "removed itself once played";
}

// Particles draw from numbers of their own: how many a system emits (or whether it sleeps)
// never shifts what the game draws next.
TEST_F(ParticleTest, ItsDrawsLeaveTheGamesNumbersAlone) {
    const auto gameDraws = [this](bool emitting) {
        // Seeded before the particles are made: had the 40 or so emitted in ten steps drawn from
        // the game's generator, the three values returned would differ from those of the silent
        // run.
        Random::InitState(5);
        ps->Clear();
        ps->main.startSpeed = ParticleRange(1.0f, 3.0f);
        ps->shape.type = ParticleShapeType::Sphere;
        ps->emission.rateOverTime = emitting ? 200.0f : 0.0f;
        app.Step(10);
        return std::vector<float>{Random::value(), Random::value(), Random::value()};
    };
    EXPECT_EQ(gameDraws(true), gameDraws(false));
}

// A system with nothing to do leaves the frame's updates, and is back as soon as it has work:
// played, emitting, or enabled again to play on awake.
TEST_F(ParticleTest, AnIdleSystemRestsUntilItHasWork) {
    // Counts the behaviours taking part in the Update hook. A resting system shows as one fewer
    // than `busy`, which was taken with the system in the list.
    const auto updated = [this] { return app.engine().behavioursIn(FrameHook::Update); };
    const size_t busy = updated();
    ps->main.playOnAwake = false;
    MakeBurst(ps, 5, 0.2f);
    ps->Stop();
    app.Step(2);
    EXPECT_EQ(updated(), busy - 1) << "stopped with no particles: it rests";

    ps->Play();
    app.Step();
    EXPECT_EQ(ps->particleCount(), 5u);
    EXPECT_EQ(updated(), busy);
    // 0.6 s outlasts both the 0.5 s cycle and the 0.2 s lifetimes. With either still running the
    // system would have to stay in the list.
    app.Step(30); // its particles are gone and its cycle is over
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(updated(), busy - 1);

    // Emit doesn't start playback, yet it must wake the system, or the three particles would never
    // age and expire.
    ps->Emit(3);
    app.Step();
    EXPECT_EQ(updated(), busy);
    EXPECT_EQ(ps->particleCount(), 3u);
    app.Step(30);
    EXPECT_EQ(updated(), busy - 1);

    ps->main.playOnAwake = true;
    // Switching the object off and on enables the system again, which starts a new cycle now that
    // playOnAwake is set; the burst of five follows without a call to Play.
    go->SetActive(false);
    go->SetActive(true);
    app.Step(2);
    EXPECT_TRUE(ps->isPlaying()) << "enabled again, it plays on awake";
    EXPECT_EQ(ps->particleCount(), 5u);
}
