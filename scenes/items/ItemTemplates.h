#pragma once

namespace Brindo {

// The catalogue's item templates: per outfit the rider wearing it (on the first vehicle,
// without physics), per vehicle the vehicle, per trail a one-shot swoosh of it.
void RegisterItemTemplates();

} // namespace Brindo
