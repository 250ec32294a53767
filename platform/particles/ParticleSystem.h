#pragma once
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/RandomStream.h"
#include "platform/mesh/Material.h"
#include "platform/particles/ParticleModules.h"

namespace Platform {

// A CPU particle system. Configure it through its public modules; it advances by itself
// each frame (scaled time, or unscaled with main.useUnscaledTime) and the renderer reads
// particles() to draw. Random values come from a RandomStream of its own, so a seeded run
// repeats and what one system draws never shifts the game's numbers or another system's.
// Storage for main.maxParticles is reserved before the first update (again if that grows
// later), so no frame allocates, not even the one where a burst first plays.
//
// States: playing (emitting while its cycle runs), stopped (existing particles live on
// until they expire, nothing new), and paused on top of either (nothing moves). A system
// that doesn't loop stops by itself once its cycle is over and its particles are gone.
// With `withChildren`, an operation also applies to the systems on descendant objects.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    // What the renderer draws each particle with (its shader, texture and tint).
    MaterialPtr material;

    // Starts a new cycle (unless one is being emitted), or resumes a paused system.
    void Play(bool withChildren = true);
    // Stops emitting; the particles already out live on, unless they are cleared.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes the system where it is; Play resumes it.
    void Pause(bool withChildren = true);
    // Removes every particle; playing or not stays as it is.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    // Not playing (particles already out may still be alive) and not paused.
    bool isStopped() const { return !m_playing && !m_paused; }
    // Playing and still within its cycle (or looping).
    bool isEmitting() const { return m_playing && m_emitting; }
    // Emitting, or particles still alive (on this system or, with children, below it).
    bool IsEmittingOrAlive(bool withChildren = true) const;

    size_t particleCount() const { return m_particles.size(); }
    std::span<const Particle> particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    // Where a particle is in the world, whatever the simulation space.
    glm::vec3 WorldPosition(const Particle& particle) const;

    ~ParticleSystem() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Advances this system alone by `deltaTime` seconds (before simulationSpeed); Update runs
    // it each frame with the frame's time.
    void Step(float deltaTime);
    // Room for maxParticles and the bursts' counts, as set now. The first update makes it
    // anyway; a builder of a system that starts hidden calls this once its settings are
    // made, so showing it later allocates nothing.
    void Reserve();

    // The renderer tells, for every frame it builds, which systems could be seen in it:
    // LookedAt(frame) once it has looked, MarkSeen() for each one in sight (within a view's
    // reach, its particles large enough to leave a trace). A system the renderer looked past
    // in the last frame sleeps: its particles hold still and nothing is emitted, and it is
    // left out of the frame's updates until it is seen or played again. Without a renderer
    // looking (LookedAt(-2)), every system runs; one with a stop action never sleeps.
    // A system in sight with nothing to do (not playing, no particles, nothing pending)
    // rests: passed over by the updates, it runs again the moment it is played, emits or is
    // enabled again.
    static void LookedAt(int frame);
    void MarkSeen();
    bool asleep() const;
    // How far from its object its particles can get, and the largest of them, in world units.
    float reach() const;
    float largestParticle() const;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitOverCycle(float deltaTime);
    void FireBursts(float to, bool endOfCycle);
    void EmitOne();
    void Simulate(float deltaTime);
    void RunStopAction();
    // Adds this system to `list` or takes it out, keeping its place in `index`; false when
    // it was already in (or out).
    bool Join(std::vector<ParticleSystem*>& list, size_t ParticleSystem::*index);
    bool Leave(std::vector<ParticleSystem*>& list, size_t ParticleSystem::*index);
    void Sleep();
    void Wake();
    bool idle() const;
    void StartResting();
    void StopResting();

    std::vector<Particle> m_particles;
    std::vector<int> m_burstCycles; // cycles fired so far in this cycle, per burst
    RandomStream m_random;
    int m_seenFrame = -2;
    static inline int s_lookedAt = -2;
    // The systems asleep, each knowing its place, so all wake when no one looks any more;
    // and those resting, so the ones looked past can go to sleep.
    static inline std::vector<ParticleSystem*> s_sleeping;
    static inline std::vector<ParticleSystem*> s_resting;
    static inline size_t s_systems = 0;
    size_t m_sleepingIndex = SIZE_MAX;
    size_t m_restingIndex = SIZE_MAX;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_rateCarry = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
    bool m_autoPlayPending = false;
    bool m_stopActionPending = false;
};

} // namespace Platform
