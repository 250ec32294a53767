#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"

namespace Platform {

// A value drawn uniformly between min and max for each new particle (a constant when equal).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float low, float high) : min(low), max(high) {}
};

// Where particle positions live: relative to the system's transform (which, under an
// interface canvas, means canvas pixels), or in the world, left behind as the system moves.
enum class ParticleSimulationSpace { Local, World };

// What happens once a stopped system has no particles left.
enum class ParticleStopAction { None, Disable, Destroy };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// `count` particles at `time` seconds into the cycle, repeated `cycles` times (0: for the
// whole cycle) every `interval` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

struct ParticleMainModule {
    float duration = 5.0f; // length of one emission cycle, seconds
    bool loop = true;
    float startDelay = 0.0f;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    Color startColor = Color::white;
    float gravityModifier = 0.0f; // multiple of 9.81 units/s² toward world -y
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
    Point,  // at the origin, along +z
    Sphere, // in (or on) a sphere, outward
    Cone,   // from a disc in the xy plane, along +z, spreading by `angle` toward the rim
    Box,    // in a box, along +z
    Edge,   // on a segment along x of half-length `radius`, along +y
};

// Shape of the emitter in the system's local space, offset by `position` and turned by
// `rotation` (Euler degrees).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f; // share of the radius emitting: 1 the whole volume, 0 the surface
    float angle = 25.0f;          // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

// The start colour times the gradient at the particle's age over its lifetime.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Gradient gradient;
};

// One live particle, as the renderer reads it. Positions and velocities are in the
// system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color startColor = Color::white;
    Color color = Color::white;
    float lifetime = 1.0f; // seconds it lives in all
    float age = 0.0f;      // seconds since it was emitted
};

} // namespace Platform
