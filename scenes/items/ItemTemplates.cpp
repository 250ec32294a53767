/*
 * Registers a builder for each outfit, then has the vehicles and the trails register theirs; a
 * figure is built only when its template's builder runs.
 */
#include "scenes/items/ItemTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "scenes/Build.h"
#include "gameplay/rider/RiderLook.h"
#include "scenes/RiderTemplate.h"
#include "scenes/items/Outfits.h"
#include "scenes/items/Trails.h"
#include "scenes/items/Vehicles.h"

namespace Brindo {

void RegisterItemTemplates() {
    for (const Outfits::Look& outfit : Outfits::All()) {
        // The builder keeps its own copy of the name, to use whenever it later runs.
        Platform::Templates::Register(std::string(outfit.name), [name = std::string(outfit.name)](Platform::GameObject& root) {
            RiderLook look;
            look.outfit = name;
            RiderTemplate::BuildFigure(Build::Child(root.transform(), "Model"), look, false);
        });
    }
    Vehicles::Register();
    Trails::Register();
}

} // namespace Brindo
