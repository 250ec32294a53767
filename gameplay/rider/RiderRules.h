#pragma once
#include "data/GameConfigGroups.h"
#include "gameplay/track/LevelRules.h"

// How the rider rides, in one place: the rules that the level checker's ride follows too,
// then the rider's own tuning.
namespace Brindo::RiderRules {

// ---- shared by the rider and the level checker ----------------------------------------------

// The walker's pace, in units per second for each unit of displayed speed.
inline constexpr float kPacePerSpeed = 0.15f;
// Iterations of the nearest-point search on a road (joining a road at a switch, turns).
inline constexpr int kNearestPointAccuracy = 100;

inline constexpr float WalkerSpeed(float speed) { return kPacePerSpeed * speed; }
// The speed a gate can bring at most (GameSettings::kTopSpeed).
inline constexpr float kMaxSpeed = float(GameSettings::kTopSpeed);

// A rider left at the end of a road that is not the terminus crashes after this long (the
// volumes at the road's end still have their physics steps to fire).
inline constexpr float kEndOfRoadSeconds = 1.0f;

// Whether a rider at `speed` clears a switch that needs `requiredSpeed` (or none): its crash
// point then throws the rider into a jump, otherwise it crashes it.
inline constexpr bool FastEnough(float speed, float requiredSpeed) {
    return requiredSpeed == LevelRules::kNoRequiredSpeed || speed >= requiredSpeed;
}

// Gates side by side (a row) are one choice: of the row, the rider takes only the gate whose
// middle is nearest its own, the first of the row on a tie. A gate at `distance` beats the
// best so far at `best` when it is nearer by more than the tie margin.
inline constexpr float kGateTie = 1.0e-3f;
inline constexpr bool NearerGate(float distance, float best) { return distance < best - kGateTie; }

// ---- the rider's own -----------------------------------------------------------------------

// Seconds between a crash and the level failure.
inline constexpr float kDeathDelay = 3.0f;
// Lean angle (degrees about z) and its speed (degrees per second).
inline constexpr float kLeanAngle = 15.0f;
inline constexpr float kLeanSpeed = 49.999996f;
// A drag at least this long sideways (world units) leans the rider.
inline constexpr float kLeanDrag = 0.1f;
// The animator's "RideSpeed" at the start speed; it grows in proportion to the speed.
inline constexpr float kRideAnimationSpeed = 2.0f;
// Half-width of a road that has no configuration.
inline constexpr float kDefaultWidth = 2.0f;
// Turns: the road is read this far ahead (units) in this many steps, and a turn is an angle
// between the two bounds (degrees) from the way back.
inline constexpr float kTurnLookAhead = 10.0f;
inline constexpr int kTurnSamples = 9;
inline constexpr float kTurnMinAngle = 10.0f;
inline constexpr float kTurnMaxAngle = 170.0f;
// A crash throws the body forward at this speed (units per second) and spins it (radians
// per second about the forward and right axes).
inline constexpr float kCrashSpeed = 20.0f;
inline constexpr float kCrashSpin = 2.0f;
// Seconds in the air before the close-up camera hands back to the ride camera.
inline constexpr float kCloseUpSeconds = 1.0f;

} // namespace Brindo::RiderRules
