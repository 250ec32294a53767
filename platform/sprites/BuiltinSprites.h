#pragma once

#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpritePainter.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

// How one of the atlas's own sprites is drawn.
struct SpriteDefinition {
    std::string name;
    int width = 0, height = 0;
    SpriteBorder border;
    std::function<void(SpritePainter&)> draw;
};

// Shapes (panels, pills, circles, rings, gradients, shadows, glows) and icons.
std::vector<SpriteDefinition> BuiltinShapes();
std::vector<SpriteDefinition> BuiltinIcons();

}  // namespace Platform
