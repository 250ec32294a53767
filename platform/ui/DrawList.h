#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace Platform {
class Font;
class Texture;
struct RenderTarget;
} // namespace Platform

namespace Platform::UI {

class Graphic;

// One corner of a quad: screen pixels (origin bottom-left, +y up) and texture
// coordinates counted from the texture's first stored pixel row (a Texture's bottom row,
// a font atlas's top row), so a texture uploaded as stored samples right.
struct UIVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

// A convex four-cornered piece, drawn as the triangles (0, 1, 2) and (2, 3, 0). A plain
// rectangle runs lower-left, upper-left, upper-right, lower-right; pieces of a radial fill
// may repeat a corner (a triangle).
struct DrawQuad {
    std::array<UIVertex, 4> v;
    Color color;  // straight alpha, canvas groups already applied
};

enum class DrawKind : uint8_t {
    Sprite,  // `texture`, or `renderTarget`'s picture; plain white without either
    Text,    // glyphs of `font`'s signed-distance atlas
};

// A run of quads sharing texture, clipping and text settings, in draw order.
struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTarget> renderTarget;
    std::shared_ptr<const Font> font;
    bool clipped = false;
    Rect clipRect;          // screen pixels; only when `clipped`
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    // Text: the size on screen and the outline drawn around the glyphs.
    float pixelsPerEm = 0.0f;
    Color outlineColor = Color::clear;
    float outlineWidth = 0.0f;  // screen pixels; 0 for none
    int sortingOrder = 0;       // of the canvas it belongs to
    const Graphic* source = nullptr;
};

// Everything the interface draws this frame, back to front. Rebuilt when something
// changed; the renderer reads commands() and quads().
class DrawList {
public:
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    const std::vector<DrawQuad>& quads() const { return m_quads; }
    const DrawQuad& quad(const DrawCommand& command, uint32_t i) const { return m_quads[command.firstQuad + i]; }
    // Grows by one with every rebuild.
    uint64_t version() const { return m_version; }

    // Building (the canvas system and the graphics).
    void Clear();
    DrawCommand& Begin(const Graphic* source, DrawKind kind, const Rect* clip, int sortingOrder);
    // A quad from local corners (lower-left, upper-left, upper-right, lower-right or a
    // convex fan) mapped to the screen by `toScreen`.
    void Add(const glm::mat4& toScreen, const std::array<glm::vec2, 4>& positions,
             const std::array<glm::vec2, 4>& uvs, const Color& color);
    // Closes the open command; an empty one is dropped.
    void End();

private:
    std::vector<DrawCommand> m_commands;
    std::vector<DrawQuad> m_quads;
    uint64_t m_version = 0;
    bool m_open = false;
};

} // namespace Platform::UI
