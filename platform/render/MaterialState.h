#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/mesh/Material.h"

namespace Platform {

// The programs of the renderer.
enum class Pipeline : uint8_t { Lit, Unlit, Sky, Quad, QuadSdf };
enum class Blend : uint8_t { Opaque, Alpha, Additive };

// A material read once per change into what the renderer draws with.
//
// Shader names: "Lit" (the default; also "Standard"), "Unlit", "Sky", "Particles"; a name
// containing "Transparent", "Alpha" or "Fade" blends by alpha, one containing "Additive"
// adds ("Unlit/Additive", "Particles/Additive"). Unknown names draw as "Lit".
// Properties: "_Color0" tint, "_MainTex" texture with "_Tiling" and "_Offset" (x, y),
// "_EmissionColor", "_Specular" (0..1 strength), "_Glossiness" (0..1 tightness),
// "_Rim" (0..1), "_DoubleSided" (1: no back-face culling).
// Sky: "_Color0" zenith, "_Color1" horizon, "_Color2" below the horizon (horizon when
// unset), "_MainTex" cloud texture (the built-in clouds when unset), "_CloudColor" tint
// and strength (alpha). The clouds are laid over the screen: "_Tiling" texture widths
// across it (heights follow so the texture keeps its shape), scrolled by "_Offset" and
// "_PreOffset".
struct MaterialState {
    Pipeline pipeline = Pipeline::Lit;
    Blend blend = Blend::Opaque;
    bool cull = true;
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    float specular = 0.0f;
    float shininess = 16.0f;
    float rim = 0.0f;
    glm::vec4 tilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    TexturePtr mainTexture;
    // Sky
    glm::vec3 top{0.25f, 0.55f, 0.95f};
    glm::vec3 horizon{0.75f, 0.88f, 1.0f};
    glm::vec3 bottom{0.75f, 0.88f, 1.0f};
    glm::vec4 cloudColor{1.0f};
    glm::vec2 skyTiling{1.0f};
    glm::vec2 skyOffset{0.0f};

    bool transparent() const { return blend != Blend::Opaque; }

    static MaterialState From(const Material& material);
    // What a shader name asks for.
    static Pipeline PipelineOf(std::string_view shader);
    static Blend BlendOf(std::string_view shader);
};

// Resolved states by material, refreshed when a material's version changes. Entries of
// materials that are gone are dropped by Sweep().
class MaterialCache {
public:
    const MaterialState& Get(const MaterialPtr& material);
    void Sweep();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Material> source;
        uint64_t version = 0;
        MaterialState state;
    };
    std::unordered_map<const Material*, Entry> m_entries;
    MaterialState m_default;
};

} // namespace Platform
