/*
 * Draws a sprite in code once and keeps it in the shared atlas.
 */
#include "scenes/ui/PaintedSprite.h"

#include <cstddef>
#include <memory>

#include "platform/mesh/Texture.h"
#include "platform/sprites/SpriteAtlas.h"

namespace Brindo {

const Platform::Sprite* PaintedSprite(const std::string& name, int width, int height,
                                      const std::function<void(Platform::SpritePainter&)>& draw,
                                      const Platform::SpriteBorder& border) {
    Platform::SpriteAtlas& atlas = Platform::SpriteAtlas::Shared();
    // The name alone is the key: a later call with another size, border or drawing gets the first
    // sprite back, and `draw` is not run.
    if (const Platform::Sprite* found = atlas.Find(name)) return found;
    Platform::SpritePainter painter(width, height);
    draw(painter);
    auto texture = std::make_shared<Platform::Texture>(width, height, name);
    texture->wrap(Platform::TextureWrap::Clamp);
    // The painter draws top-down; the texture counts rows from the bottom.
    const std::ptrdiff_t stride = std::ptrdiff_t(width) * 4;
    // Writing starts at the last row and steps back by a negative stride: at 194 x 132, from byte
    // 131 * 776 = 101656 down to 0.
    painter.Write(texture->mutablePixels().data() + std::ptrdiff_t(height - 1) * stride, -stride);
    texture->Apply();
    Platform::Sprite sprite;
    sprite.name = name;
    sprite.texture = std::move(texture);
    sprite.width = width;
    sprite.height = height;
    sprite.border = border;
    return atlas.Register(std::move(sprite));
}

} // namespace Brindo
