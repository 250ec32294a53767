#pragma once
#include <functional>
#include <string>

#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpritePainter.h"

namespace Platform {

// How a sprite drawn into an atlas is painted: its name, size, nine-slice border and drawing.
struct SpriteDefinition {
    std::string name;
    int width = 0, height = 0;
    SpriteBorder border;
    std::function<void(SpritePainter&)> draw;
};

}  // namespace Platform
