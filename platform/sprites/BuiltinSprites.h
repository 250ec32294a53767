#pragma once

#include <vector>

#include "platform/sprites/SpriteDefinition.h"

namespace Platform {

// The engine's shapes: panels, pills, circles, rings, gradients, shadows, glows.
std::vector<SpriteDefinition> BuiltinShapes();

}  // namespace Platform
