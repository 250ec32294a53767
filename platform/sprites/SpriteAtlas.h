#pragma once

#include "platform/sprites/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Sprites by name: the shapes and icons drawn into one RGBA atlas at start, plus any
// sprite registered on an outside texture (item icons rendered to a target).
// Built-in names: white, rounded_rect_small, rounded_rect, rounded_rect_large,
// rounded_frame, pill, pill_frame, circle, ring, glow, shadow, shadow_rect, shadow_pill,
// gradient_vertical, gradient_horizontal, shine, sparkle, confetti; icons coin, gem,
// key, chest, gear, cart, home, arrow_left, arrow_right, arrow_up, lock, star, check,
// video, vibration_on, vibration_off, trophy, crown, close, play.
class SpriteAtlas {
public:
    // Draws and packs every built-in sprite.
    static std::unique_ptr<SpriteAtlas> Build();

    // The game's atlas, built on first use.
    static SpriteAtlas& Shared();
    // A sprite of the shared atlas; nullptr for an unknown name.
    static const Sprite* Get(std::string_view name);

    const Sprite* Find(std::string_view name) const;
    // Adds a sprite on an outside texture (an item icon's render target), or replaces an
    // earlier one of that name (the pointer stays valid). Texture coordinates are worked
    // out from the rectangle. Refused (nullptr) for a built-in name, no texture, or a
    // rectangle or borders that do not fit the texture.
    const Sprite* Register(Sprite sprite);
    // The whole of `texture` as a sprite.
    const Sprite* Register(std::string name, TexturePtr texture);

    std::vector<std::string> Names() const;
    // The atlas image (RGBA8, straight alpha, clamped).
    const TexturePtr& texture() const { return m_texture; }
    float buildMilliseconds() const { return m_buildMilliseconds; }

private:
    SpriteAtlas() = default;

    TexturePtr m_texture;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites;
    float m_buildMilliseconds = 0;
};

}  // namespace Platform
