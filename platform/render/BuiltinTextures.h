#pragma once
#include <cstdint>

#include "platform/mesh/Texture.h"

namespace Platform {

// Textures the renderer draws with when a material brings none, made by code once.
class BuiltinTextures {
public:
    static const TexturePtr& White();
    // A round dot fading to its rim (default particle).
    static const TexturePtr& SoftDot();
    // A soft shadow blob: dark middle, smooth falloff to transparent.
    static const TexturePtr& Blob();
    // Tileable white clouds on transparent, for the sky.
    static const TexturePtr& Clouds();

    // Round cartoon clouds with flat bottoms, tileable both ways: white tops, cooler
    // undersides, soft edges. `coverage` 0..1 sets how many there are.
    static TexturePtr MakeClouds(int width, int height, uint32_t seed, float coverage = 0.5f);
};

} // namespace Platform
