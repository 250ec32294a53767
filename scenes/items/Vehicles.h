#pragma once
#include <string_view>

namespace Platform {
class Transform;
}

namespace Brindo::Vehicles {

// The template of the vehicle every rider has from the start.
inline constexpr std::string_view kDefault = "vehicle_bmx";

// Builds the named vehicle's model under `root`, in the rider's frame (facing +z, road at
// y = 0), with the nodes the ride animation turns: HeadTube, and below it Fork with
// FrontWheel, and Whip with RearWheel and Crank. An unknown name builds the default.
void Build(std::string_view name, Platform::Transform* root);

// Registers a template per vehicle, named as the catalogue names them.
void Register();

} // namespace Brindo::Vehicles
