#pragma once
#include <array>
#include <string_view>

// The rider's animator: the parameters and states that the rider template builds and the
// rider drives.
namespace Brindo::RiderAnimator {

// Triggers (each also names the state it leads to, but for kOnGround) and the speed.
inline constexpr std::string_view kRide = "Ride";
inline constexpr std::string_view kInAir = "InAir";
inline constexpr std::string_view kOnGround = "OnGround"; // back to kRide
inline constexpr std::string_view kRideSpeed = "RideSpeed"; // float: the ride state's speed
inline constexpr std::string_view kIdle = "Idle";           // state before the start

// The air tricks: each a trigger and a state.
inline constexpr std::string_view kFlip = "Flip";
inline constexpr std::string_view kLeftBend = "LeftBend";
inline constexpr std::string_view kFlipspin = "Flipspin";
inline constexpr std::string_view kAnim360 = "Anim360";
inline constexpr std::string_view kTailwip = "Tailwip";
inline constexpr std::string_view kAir360 = "Air360";
inline constexpr std::array<std::string_view, 6> kTricks{kFlip, kLeftBend, kFlipspin, kAnim360, kTailwip, kAir360};

} // namespace Brindo::RiderAnimator
