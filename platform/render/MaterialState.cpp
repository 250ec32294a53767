/*
 * Turns a material's shader name and loosely typed properties into a plain state struct, with
 * ranges clamped and fallbacks filled in. The cache runs that conversion only when a material is
 * first seen or its version changes, and otherwise hands back the stored state.
 */
#include "platform/render/MaterialState.h"

#include <algorithm>

namespace Platform {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool StartsWith(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }

// A tiling of zero would stretch a single texel over the whole surface, so each zero axis becomes
// 1: (0, 3) gives (1, 3).
glm::vec2 NonZero(glm::vec2 v) { return {v.x == 0.0f ? 1.0f : v.x, v.y == 0.0f ? 1.0f : v.y}; }

} // namespace

Pipeline MaterialState::PipelineOf(std::string_view shader) {
    if (StartsWith(shader, "Unlit")) return Pipeline::Unlit;
    if (StartsWith(shader, "Sky")) return Pipeline::Sky;
    if (StartsWith(shader, "Particles")) return Pipeline::Quad;
    return Pipeline::Lit;
}

// The order decides: "Particles/Additive" is additive because that test precedes the particle
// default, while plain "Particles" falls through to alpha.
Blend MaterialState::BlendOf(std::string_view shader) {
    if (Contains(shader, "Additive")) return Blend::Additive;
    if (Contains(shader, "Transparent") || Contains(shader, "Alpha") || Contains(shader, "Fade")) return Blend::Alpha;
    if (StartsWith(shader, "Particles")) return Blend::Alpha;
    return Blend::Opaque;
}

MaterialState MaterialState::From(const Material& m) {
    MaterialState s;
    s.pipeline = PipelineOf(m.shader());
    s.blend = BlendOf(m.shader());
    s.cull = m.GetFloat("_DoubleSided") < 0.5f;
    s.color = m.color().rgba();
    if (m.HasProperty("_EmissionColor")) s.emission = m.GetColor("_EmissionColor").rgb();
    s.specular = std::clamp(m.GetFloat("_Specular"), 0.0f, 4.0f);
    // Maps 0..1 to an exponent of 4..256; 0.5 gives 4 + 126 = 130.
    s.shininess = 4.0f + 252.0f * std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f);
    s.rim = std::clamp(m.GetFloat("_Rim"), 0.0f, 4.0f);
    s.mainTexture = m.mainTexture();
    const glm::vec2 tiling = NonZero(glm::vec2(m.GetVector("_Tiling")));
    const glm::vec2 offset = glm::vec2(m.GetVector("_Offset"));
    s.tilingOffset = {tiling.x, tiling.y, offset.x, offset.y};
    if (s.pipeline == Pipeline::Sky) {
        if (m.HasProperty("_Color0")) s.top = m.GetColor("_Color0").rgb();
        if (m.HasProperty("_Color1")) s.horizon = m.GetColor("_Color1").rgb();
        // Must follow the horizon line, whose result it falls back on.
        s.bottom = m.HasProperty("_Color2") ? m.GetColor("_Color2").rgb() : s.horizon;
        s.cloudColor = m.GetColor("_CloudColor").rgba();
        s.skyTiling = tiling;
        s.skyOffset = offset + glm::vec2(m.GetVector("_PreOffset"));
    }
    return s;
}

// The reference points into the cache: a later refresh rewrites it in place, and Sweep() ends it
// once the material is gone.
const MaterialState& MaterialCache::Get(const MaterialPtr& material) {
    if (!material) return m_default;
    Entry& e = m_entries[material.get()];
    if (e.source.expired() || e.version != material->version()) {
        e.source = material;
        e.version = material->version();
        e.state = MaterialState::From(*material);
    }
    return e.state;
}

// Dropping an entry also lets go of the main texture its state holds.
void MaterialCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.source.expired()) it = m_entries.erase(it);
        else ++it;
    }
}

} // namespace Platform
