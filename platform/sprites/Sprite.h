#pragma once

#include "platform/mesh/Texture.h"

#include <memory>
#include <string>

namespace Platform {

struct RenderTarget;

// Nine-slice borders in texture pixels: these edges keep their size when stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A named rectangle of a texture, or of a render target's picture (icons drawn from models).
// Like the texture, the rectangle counts rows from the bottom: (x, y) is its lower-left
// texel, (u0, v0) its lower-left texture coordinate.
struct Sprite {
    std::string name;
    TexturePtr texture;
    std::shared_ptr<RenderTarget> target;  // instead of `texture`
    int x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    SpriteBorder border;
    float pivotX = 0.5f, pivotY = 0.5f;  // fraction of the size, from the lower-left
    bool external = false;               // registered on an outside texture

    bool IsEmpty() const { return width <= 0 || height <= 0 || (!texture && !target); }
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace Platform
