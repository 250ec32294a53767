#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/Texture.h"
#include "platform/render/MaterialState.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderView.h"

namespace Platform {

class Font;

// One corner of a batched quad (particles, labels, shadows, interface).
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;  // RGBA8, red in the low byte
    uint32_t color2; // outline colour of distance-field text
    glm::vec2 params; // distance-field text: outline reach, extra softness
};

// What a quad batch samples: a texture, a font's glyph atlas, or what a render target drew.
struct TextureRef {
    TexturePtr texture;
    std::shared_ptr<const Font> font;
    RenderTargetPtr target;
    bool operator==(const TextureRef& o) const { return texture == o.texture && font == o.font && target == o.target; }
};

enum class DrawKind : uint8_t { Mesh, Quads, Sky };

// One draw call and the state it needs.
struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    Pipeline pipeline = Pipeline::Lit;
    Blend blend = Blend::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool cull = true;
    bool fog = true;
    bool polygonOffset = false;
    bool scissor = false;
    glm::ivec4 scissorRect{0}; // x, y, width, height in target pixels, from the bottom left
    MeshPtr mesh;
    // A mesh is drawn once per instance: its models are frame.instances[firstInstance...].
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    const MaterialState* material = nullptr;
    TextureRef texture;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    float distance = 0.0f; // from the camera, for back-to-front order
    uint64_t sortKey = 0;
};

// Lights and fog of the scene, the same for every view.
struct SceneLighting {
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f}; // toward the sun
    glm::vec3 sunColor{1.0f};
    glm::vec3 ambientTop{0.5f};
    glm::vec3 ambientBottom{0.3f};
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    float fogDensity = 0.0f;
};

// A camera's commands, or the interface over the screen.
struct ViewPass {
    RenderView view;
    glm::mat4 viewProjection{1.0f};
    bool overlay = false; // the interface: screen pixels, no depth
    bool clearDepth = true;
    int targetWidth = 0, targetHeight = 0;
    glm::ivec4 viewport{0}; // pixels
    size_t firstCommand = 0, commandCount = 0;
};

// Everything one frame draws, built on the CPU; a backend only executes it.
struct RenderFrame {
    int width = 0, height = 0; // the screen, pixels
    RenderQuality quality;
    SceneLighting lighting;
    const MaterialState* sky = nullptr;
    std::vector<ViewPass> passes;
    std::vector<DrawCommand> commands;
    std::vector<QuadVertex> quads; // four corners per quad
    std::vector<glm::mat4> instances; // models of the meshes drawn

    void Clear() {
        sky = nullptr;
        passes.clear();
        commands.clear();
        quads.clear();
        instances.clear();
    }
    size_t quadCount() const { return quads.size() / 4; }
};

inline uint32_t PackColor(const glm::vec4& c) {
    auto b = [](float v) { return uint32_t(v <= 0.0f ? 0.0f : v >= 1.0f ? 255.0f : v * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

} // namespace Platform
