#pragma once
#include <string>

namespace Brindo {

// What the rider wears and rides: the catalogue's templates of an outfit, a vehicle and a
// trail, the equipped one of the first three categories in order (item 0 of each from the
// start; an unknown name looks like the first).
struct RiderLook {
    std::string outfit{"outfit_classic"};
    std::string vehicle{"vehicle_bmx"};
    std::string trail{"trail_dust"};

    // The items equipped in the save; the first ones before the app runs.
    static RiderLook Equipped();

    bool operator==(const RiderLook&) const = default;
};

} // namespace Brindo
