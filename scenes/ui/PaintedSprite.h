#pragma once
#include <functional>
#include <string>

#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpritePainter.h"

namespace Brindo {

// A sprite of the shared atlas drawn by the game's own code on a texture of its own: drawn
// and registered under `name` on first call, found by name afterwards. `border`: its nine-slice
// edges, for a sprite that stretches.
const Platform::Sprite* PaintedSprite(const std::string& name, int width, int height,
                                      const std::function<void(Platform::SpritePainter&)>& draw,
                                      const Platform::SpriteBorder& border = {});

} // namespace Brindo
