#pragma once
#include <string_view>

// The tags of the game's objects; the rider's trigger volume reacts to the ones it enters.
namespace Brindo::Tags {

inline constexpr std::string_view kPlayer = "Player";               // the rider and its hitbox
inline constexpr std::string_view kPortal = "Portal";               // a gate
inline constexpr std::string_view kSplineChanger = "SplineChanger"; // a track switch
inline constexpr std::string_view kCrasher = "Crasher";             // a switch's crash point, too slow
inline constexpr std::string_view kAerialTrigger = "AerialTrigger"; // a jump
inline constexpr std::string_view kLandingTrigger = "LandingTrigger";

} // namespace Brindo::Tags
