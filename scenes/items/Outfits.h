#pragma once
#include <span>
#include <string_view>

#include "platform/math/Color.h"

namespace Platform {
class Transform;
}

namespace Brindo::Outfits {

// What an outfit puts on the rider's head, back or seat.
enum class Accessory {
    None, Fin, Spoiler, Headband, SpaceHelmet, PirateHat, Plume, Antenna, Crown, CowboyHat, Horns, BunnyEars,
    FireCrest, Antennae, DevilHorns,
};

// The rider's colours in an outfit, and its accessory.
struct Look {
    std::string_view name;  // the template's
    Platform::Color helmet, stripe, visor, jersey, pants, skin, glove, shoe;
    Accessory accessory = Accessory::None;
};

// The template of the outfit every rider has from the start.
inline constexpr std::string_view kDefault = "outfit_classic";

// The outfit of that template name; the default one for an unknown name.
const Look& Find(std::string_view name);
// Every outfit, in no particular order.
std::span<const Look> All();

// Puts the accessory on the rider: `head` and `spine` are the limbs' frames (+y along the
// limb, +z ahead), `pelvis` the hips'.
void Dress(Accessory accessory, Platform::Transform* head, Platform::Transform* spine, Platform::Transform* pelvis);

} // namespace Brindo::Outfits
