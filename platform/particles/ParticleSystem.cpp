/*
 * Runs particles on the CPU: an update either parks the system or steps it, and a step moves the
 * live particles, emits new ones from bursts and rate, then settles whether the system has
 * finished. Parking uses two static lists, one for systems the renderer looked past and one for
 * those with nothing to do; playing, stopping and emitting take a system off both first. The cycle
 * clock, delay, carry and burst counts are reset when a new cycle is played. Particle order is not
 * kept, since a dead particle's slot is filled by the last one.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
constexpr int kParticleCeiling = 100000; // guards against absurd maxParticles values
// With a zero duration the emission loop would take chunks of zero length and spin until its guard
// ran out.
constexpr float kMinDuration = 0.01f;
// With a zero interval an endless burst would never get past the end of its chunk and would fire
// INT_MAX times.
constexpr float kMinBurstInterval = 0.001f;

float Sample(const ParticleRange& range, RandomStream& random) {
    // A constant takes no number from the stream, so turning it into a real range shifts every
    // later draw of a seeded run.
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

int Capacity(int maxParticles) { return std::clamp(maxParticles, 0, kParticleCeiling); }

// A position and direction on the emitter shape, in the shape's own space.
void SampleShape(const ParticleShapeModule& shape, RandomStream& random, glm::vec3& position, glm::vec3& direction) {
    position = glm::vec3(0.0f);
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
    if (!shape.enabled) return;
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    // Inner edge as a share of the radius: a thickness of 0.25 gives 0.75, so particles start
    // between 75% and 100% of the radius.
    const float inner = 1.0f - thickness;
    switch (shape.type) {
    case ParticleShapeType::Point:
        break;
    case ParticleShapeType::Sphere: {
        const float z = random.Range(-1.0f, 1.0f);
        const float phi = random.Range(0.0f, 2.0f * kPi);
        // A uniform height with a uniform angle spreads directions evenly over the sphere. The max
        // keeps a rounding error from giving sqrt a negative number.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(phi), ring * std::sin(phi), z};
        // Cube root: uniform over the volume of the shell.
        const float rho = std::cbrt(random.Range(inner * inner * inner, 1.0f));
        position = direction * shape.radius * rho;
        break;
    }
    case ParticleShapeType::Cone: {
        const float phi = random.Range(0.0f, 2.0f * kPi);
        // Square root: uniform over the area of the disc.
        const float rho = std::sqrt(random.Range(inner * inner, 1.0f));
        const glm::vec2 radial(std::cos(phi), std::sin(phi));
        position = glm::vec3(radial * shape.radius * rho, 0.0f);
        // The tilt grows with the distance from the axis: at 25 degrees, a particle starting
        // halfway out leaves at 12.5 degrees and one on the rim at 25.
        const float spread = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * rho;
        direction = {radial.x * std::sin(spread), radial.y * std::sin(spread), std::cos(spread)};
        break;
    }
    case ParticleShapeType::Box:
        position = {random.Range(-0.5f, 0.5f) * shape.boxSize.x, random.Range(-0.5f, 0.5f) * shape.boxSize.y,
                    random.Range(-0.5f, 0.5f) * shape.boxSize.z};
        break;
    case ParticleShapeType::Edge:
        position = {random.Range(-shape.radius, shape.radius), 0.0f, 0.0f};
        direction = {0.0f, 1.0f, 0.0f};
        break;
    }
    // The offset is added after the turn, so the rotation spins the shape about its own centre and
    // doesn't swing its position.
    if (shape.rotation != glm::vec3(0.0f)) {
        const glm::quat turn = Transform::FromEuler(shape.rotation);
        position = turn * position;
        direction = turn * direction;
    }
    position += shape.position;
}

// Calls f on every system of `object` and its descendants, active or not, in hierarchy
// order; stops early when f returns true. Walks the tree in place: no allocation.
template <class F>
bool VisitSystems(const GameObject* object, F&& f) {
    for (const auto& component : object->components())
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get()); system && !system->IsDestroying())
            if (f(*system)) return true;
    for (const Transform* child : object->transform()->children())
        if (VisitSystems(child->gameObject(), f)) return true;
    return false;
}

} // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    // The walk starts at this system's own object, so it reaches this system too, along with any
    // others beside it. Without an object there is no tree to walk.
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    VisitSystems(gameObject(), [&f](ParticleSystem& system) {
        f(system);
        return false;
    });
}

ParticleSystem::ParticleSystem() {
    // Room for every system to sleep or rest, made with the systems rather than in a frame.
    ++s_systems;
    // A system is in each list at most once, so a capacity of s_systems is enough for Join never
    // to reallocate. Doubling spares most constructions the work: the third system asks for 6
    // places, which last until the seventh.
    for (auto* list : {&s_sleeping, &s_resting})
        if (list->capacity() < s_systems) list->reserve(2 * s_systems);
}

ParticleSystem::~ParticleSystem() {
    // The lists hold raw pointers, so the system must be off both before it goes.
    Wake();
    --s_systems;
}

void ParticleSystem::LookedAt(int frame) {
    s_lookedAt = frame;
    // A negative frame means nobody is looking. Each Wake takes its system off the list, which is
    // what ends the loop.
    if (frame < 0) {
        while (!s_sleeping.empty()) s_sleeping.back()->Wake();
        return;
    }
    // The resting ones looked past go to sleep, as they would at their next update.
    for (size_t i = s_resting.size(); i-- > 0;) {
        // Going backwards matters: StopResting fills the freed slot with the last entry, which has
        // already been visited, so none is skipped.
        ParticleSystem* ps = s_resting[i];
        if (ps->m_seenFrame == frame || ps->main.stopAction != ParticleStopAction::None) continue;
        ps->StopResting();
        ps->Sleep();
    }
}

bool ParticleSystem::Join(std::vector<ParticleSystem*>& list, size_t ParticleSystem::*index) {
    // SIZE_MAX marks a system as out of the list. The member pointer picks which of the two
    // indices goes with `list`.
    if (this->*index != SIZE_MAX) return false;
    this->*index = list.size();
    list.push_back(this);
    return true;
}

bool ParticleSystem::Leave(std::vector<ParticleSystem*>& list, size_t ParticleSystem::*index) {
    if (this->*index == SIZE_MAX) return false;
    // Constant-time removal: taking A out of A, B, C puts C in slot 0 and tells it so. The last
    // entry may be this system itself, so its index is set to SIZE_MAX only after that write.
    ParticleSystem* last = list.back();
    list[this->*index] = last;
    last->*index = this->*index;
    list.pop_back();
    this->*index = SIZE_MAX;
    return true;
}

void ParticleSystem::Sleep() {
    // SleepUpdates runs only on a real entry into the list, and WakeUpdates only on a real exit,
    // so the two stay paired however often these are called.
    if (Join(s_sleeping, &ParticleSystem::m_sleepingIndex)) SleepUpdates();
}

void ParticleSystem::StartResting() {
    if (Join(s_resting, &ParticleSystem::m_restingIndex)) Rest(true);
}

void ParticleSystem::StopResting() {
    if (Leave(s_resting, &ParticleSystem::m_restingIndex)) Rest(false);
}

void ParticleSystem::Wake() {
    // Leaving a list it isn't in does nothing, so this can be called in any state.
    StopResting();
    if (Leave(s_sleeping, &ParticleSystem::m_sleepingIndex)) WakeUpdates();
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Without this, a system paused before its first update would start itself there. The
        // playing and emitting flags stay as they are, so Play can go on from the same point.
        s.m_autoPlayPending = false;
        s.m_paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Clearing keeps the vector's capacity, so later emission needs no new storage.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    Wake();
    Reserve();
    // Cut to the room left: with 990 of 1000 alive, a request for 50 emits 10. A full system or a
    // negative count gives no turns of the loop.
    count = std::min(count, Capacity(main.maxParticles) - int(m_particles.size()));
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsEmittingOrAlive(bool withChildren) const {
    if (m_playing || !m_particles.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    return VisitSystems(gameObject(), [](const ParticleSystem& s) { return s.m_playing || !s.m_particles.empty(); });
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World || !transform()) return particle.position;
    return transform()->TransformPoint(particle.position);
}

void ParticleSystem::PlaySelf() {
    Wake();
    m_autoPlayPending = false;
    m_paused = false;
    // Pausing leaves both flags set, so a paused system resumes here with its clock intact. One
    // past its cycle but with particles still alive goes on to start a new cycle.
    if (m_playing && m_emitting) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_delayLeft = std::max(main.startDelay, 0.0f);
    m_rateCarry = 0.0f;
    // Playing again before the last particles die cancels the stop action that was waiting for
    // them.
    m_stopActionPending = false;
    Reserve();
    std::fill(m_burstCycles.begin(), m_burstCycles.end(), 0);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    Wake();
    m_autoPlayPending = false;
    m_paused = false;
    // Only noted here, even when the particles are cleared at once: Step runs the action when none
    // are left. Stopping twice keeps the first request.
    if (m_playing) m_stopActionPending = true;
    m_playing = false;
    m_emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_particles.clear();
}

void ParticleSystem::Reserve() {
    const size_t capacity = size_t(Capacity(main.maxParticles));
    // Storage only grows; lowering maxParticles frees nothing. Resizing the burst counts keeps
    // those already there and starts added ones at zero.
    if (m_particles.capacity() < capacity) m_particles.reserve(capacity);
    if (m_burstCycles.size() != emission.bursts.size()) m_burstCycles.resize(emission.bursts.size(), 0);
}

void ParticleSystem::OnEnable() {
    m_autoPlayPending = main.playOnAwake;
    if (m_autoPlayPending) Wake();
}

// Settings are made after the system is added: by the first update they are known.
void ParticleSystem::Start() { Reserve(); }

void ParticleSystem::Update() {
    // Play on awake waits for the first update, so settings made right after creation count.
    if (m_autoPlayPending) {
        // playOnAwake is read again, so switching it off between enabling and the first update
        // still counts.
        m_autoPlayPending = false;
        if (main.playOnAwake && !m_playing) PlaySelf();
    }
    // Tested before idle, so a system out of sight sleeps even when it also has nothing to do.
    // Returning without a Step keeps its clock still as well as its particles.
    if (asleep()) {
        Sleep();
        return;
    }
    if (idle()) {
        StartResting();
        return;
    }
    Step(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::MarkSeen() {
    m_seenFrame = Time::frameCount();
    // A resting system is left alone: being seen gives it nothing to do.
    if (m_sleepingIndex != SIZE_MAX) Wake();
}

bool ParticleSystem::idle() const {
    return !m_playing && m_particles.empty() && !m_autoPlayPending && !m_stopActionPending;
}

bool ParticleSystem::asleep() const {
    // Judged by the previous frame: in frame 10 it sleeps if the renderer looked in frame 9
    // without marking it. The starting value -2 can't match, as the lowest possible result here is
    // -1 for frame 0.
    const int last = Time::frameCount() - 1;
    // A stop action changes the scene: it can't wait for someone to look.
    return s_lookedAt == last && m_seenFrame != last && main.stopAction == ParticleStopAction::None;
}

float ParticleSystem::reach() const {
    const float scale = std::abs(transform()->lossyScale().x);
    // The larger of the radius and the box's half diagonal serves for any shape type: a 2 by 2 by
    // 1 box has a diagonal of 3 and counts as 1.5.
    const float shapeReach = shape.enabled ? glm::length(shape.position) + std::max(shape.radius, glm::length(shape.boxSize) * 0.5f) : 0.0f;
    const float travel = std::max(std::abs(main.startSpeed.min), std::abs(main.startSpeed.max)) * main.startLifetime.max;
    return (shapeReach + travel + largestParticle()) * scale;
}

float ParticleSystem::largestParticle() const {
    return std::max(main.startSize.min, main.startSize.max) * std::abs(transform()->lossyScale().x);
}

void ParticleSystem::Step(float deltaTime) {
    if (m_paused) return;
    const float dt = deltaTime * std::max(main.simulationSpeed, 0.0f);
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Comes before emission, so particles born in this step stay at their starting point with age
    // 0 until the next one.
    Simulate(dt);
    if (m_playing && m_emitting) {
        float remaining = dt;
        if (m_delayLeft > 0.0f) {
            // Only the time left after the delay emits: with 0.1 s to wait and a step of 0.25 s,
            // 0.15 s goes to the cycle.
            const float waited = std::min(m_delayLeft, remaining);
            m_delayLeft -= waited;
            remaining -= waited;
        }
        if (remaining > 0.0f) EmitOverCycle(remaining);
    }
    // The natural end of a system that doesn't loop: its cycle is over and its last particle has
    // died. The next test then runs the stop action in this same step.
    if (m_playing && !m_emitting && m_particles.empty()) {
        m_playing = false;
        m_stopActionPending = true;
    }
    if (m_stopActionPending && !m_playing && m_particles.empty()) {
        // Cleared first, so the action runs once for each stop.
        m_stopActionPending = false;
        RunStopAction();
    }
}

void ParticleSystem::EmitOverCycle(float deltaTime) {
    // maxParticles or the burst list may have changed since the last call.
    if (m_particles.capacity() < size_t(Capacity(main.maxParticles)) || m_burstCycles.size() != emission.bursts.size())
        Reserve();
    const float duration = std::max(main.duration, kMinDuration);
    // A long step may span several cycles; the guard bounds the work of absurd steps.
    for (int guard = 0; deltaTime > 0.0f && m_emitting && guard < 64; ++guard) {
        // Cut at the end of the cycle: with a duration of 1, 0.9 on the clock and a step of 0.25,
        // the first chunk is 0.1 and a looping system spends 0.15 in the next cycle.
        const float chunk = std::min(deltaTime, duration - m_time);
        const bool endOfCycle = m_time + chunk >= duration;
        if (emission.enabled) {
            // Bursts go before the steady rate, so they get the remaining room first.
            if (!emission.bursts.empty()) FireBursts(m_time + chunk, endOfCycle);
            // Keeps fractions between steps: 10 per second at 0.016 s adds 0.16, so the seventh
            // step reaches 1.12, emits one particle and keeps 0.12.
            m_rateCarry += std::max(emission.rateOverTime, 0.0f) * chunk;
            // The carry is never negative: below 2^24 truncation is its floor, and cheaper.
            const float whole = m_rateCarry < 16777216.0f ? float(int(m_rateCarry)) : std::floor(m_rateCarry);
            m_rateCarry -= whole;
            // Limited while still a float, since a huge value wouldn't fit an int. Particles
            // beyond the limit are dropped, not owed to later steps.
            const int count = int(std::min(whole, float(Capacity(main.maxParticles))));
            for (int i = 0; i < count; ++i) EmitOne();
        }
        m_time += chunk;
        deltaTime -= chunk;
        if (endOfCycle) {
            if (main.loop) {
                m_time = 0.0f;
                std::fill(m_burstCycles.begin(), m_burstCycles.end(), 0);
            } else {
                m_time = duration;
                // m_playing stays set, so Step can wait for the remaining particles before
                // finishing.
                m_emitting = false;
            }
        }
    }
}

// Fires every burst of this cycle due before `to` (or at it, when the cycle ends there) that
// hasn't fired yet.
void ParticleSystem::FireBursts(float to, bool endOfCycle) {
    for (size_t i = 0; i < emission.bursts.size() && i < m_burstCycles.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        const int cycles = burst.cycles <= 0 ? INT_MAX : burst.cycles;
        const float interval = std::max(burst.interval, kMinBurstInterval);
        int& fired = m_burstCycles[i];
        while (fired < cycles) {
            // Worked out from the count, not added up, so errors don't build up. With time 4.5,
            // interval 0.25, endless cycles and a duration of 5, it fires at 4.5, 4.75 and,
            // because the cycle ends there, 5.0.
            const float at = burst.time + float(fired) * interval;
            if (!(at < to || (endOfCycle && at <= to))) break;
            const int room = Capacity(main.maxParticles) - int(m_particles.size());
            for (int k = 0; k < std::min(burst.count, room); ++k) EmitOne();
            // Counted even when there was no room, so a burst that meets a full system is lost,
            // not postponed.
            ++fired;
        }
    }
}

void ParticleSystem::EmitOne() {
    if (int(m_particles.size()) >= Capacity(main.maxParticles)) return;
    Particle p;
    // The order of the draws (lifetime, speed, size, shape) is part of what makes a seeded run
    // repeat. The floor gives a particle with a zero or negative lifetime a brief life.
    p.lifetime = std::max(Sample(main.startLifetime, m_random), 1e-4f);
    const float speed = Sample(main.startSpeed, m_random);
    p.size = Sample(main.startSize, m_random);
    glm::vec3 position, direction;
    SampleShape(shape, m_random, position, direction);
    // Converted once, at birth; later moves of the object don't carry the particle along.
    if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
        position = transform()->TransformPoint(position);
        direction = transform()->TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    p.startColor = main.startColor;
    // Set here because Simulate won't reach the new particle until the next step.
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.gradient.Evaluate(0.0f) : p.startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    glm::vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    // Local velocities need gravity in local axes. It is turned afresh each step, so particles
    // keep falling toward world -y while the object rotates.
    if (main.gravityModifier != 0.0f && main.simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    const glm::vec3 pull = gravity * dt;
    const bool falling = pull != glm::vec3(0.0f);
    const bool colouring = colorOverLifetime.enabled;
    const Gradient& gradient = colorOverLifetime.gradient;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place, and i doesn't advance, so the one
            // moved in is still updated in this step.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's pull already affects this step's move.
        if (falling) p.velocity += pull;
        p.position += p.velocity * dt;
        p.color = colouring ? p.startColor * gradient.Evaluate(p.age / p.lifetime) : p.startColor;
        ++i;
    }
}

void ParticleSystem::RunStopAction() {
    GameObject* object = gameObject();
    if (!object) return;
    // Both actions apply to the whole game object, not just this component.
    switch (main.stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        object->SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Object::Destroy(object);
        break;
    }
}

} // namespace Platform
