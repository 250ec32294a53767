#pragma once

#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteDefinition.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Sprites by name: the engine's shapes and an application's own sprites (its icons) drawn
// into one RGBA atlas, plus any sprite registered on an outside texture (item icons rendered
// to a target). The shapes: white, rounded_rect_small, rounded_rect, rounded_rect_large,
// rounded_frame, pill, pill_frame, circle, ring, glow, shadow, shadow_rect, shadow_pill,
// gradient_vertical, gradient_horizontal, shine, sparkle, confetti.
class SpriteAtlas {
public:
    // Draws and packs the shapes, then `sprites`.
    static std::unique_ptr<SpriteAtlas> Build(std::vector<SpriteDefinition> sprites = {});

    // The application's atlas, built on first use with the sprites added to it so far.
    static SpriteAtlas& Shared();
    // A sprite of the shared atlas; nullptr for an unknown name.
    static const Sprite* Get(std::string_view name);
    // Adds sprites to the shared atlas (see Add), or to the ones it will be built with.
    static void AddToShared(std::vector<SpriteDefinition> sprites);

    // Draws the atlas again with `sprites` too (a name it already holds is skipped). Every
    // sprite keeps its address, so what holds one sees it at its new place.
    void Add(std::vector<SpriteDefinition> sprites);

    const Sprite* Find(std::string_view name) const;
    // Adds a sprite on an outside texture or render target (item icons drawn from their
    // models), or replaces an earlier one of that name (the pointer stays valid). Texture
    // coordinates are worked out from the rectangle. Refused (nullptr) for a built-in name,
    // neither texture nor target, or a rectangle or borders that do not fit the picture.
    const Sprite* Register(Sprite sprite);
    // The whole of `texture` as a sprite.
    const Sprite* Register(std::string name, TexturePtr texture);

    std::vector<std::string> Names() const;
    // The atlas image (RGBA8, straight alpha, clamped).
    const TexturePtr& texture() const { return m_texture; }
    float buildMilliseconds() const { return m_buildMilliseconds; }

private:
    SpriteAtlas() = default;
    // Packs and paints `m_definitions` into a new texture.
    void Draw();

    std::vector<SpriteDefinition> m_definitions;
    TexturePtr m_texture;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites;
    float m_buildMilliseconds = 0;
};

}  // namespace Platform
