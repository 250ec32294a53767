#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/RenderSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BuiltinTextures.h"
#include "platform/render/Light.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"

namespace Platform {
namespace {

struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Visible(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, b.center) + p.w + glm::dot(b.extents, glm::abs(n)) < 0.0f) return false;
        }
        return true;
    }
};

// Opaque draws grouped by program, then material, then mesh: ids given at creation, never
// addresses, so the order is the same in every run.
uint64_t OpaqueKey(Pipeline pipeline, uint32_t materialId, uint32_t meshId) {
    constexpr uint64_t kIdMask = (uint64_t(1) << 30) - 1;
    return (uint64_t(pipeline) << 60) | ((materialId & kIdMask) << 30) | (meshId & kIdMask);
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

void PushQuad(std::vector<QuadVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& uv, uint32_t color, uint32_t color2 = 0,
              glm::vec2 params = glm::vec2(0.0f)) {
    out.push_back({a, {uv.x, uv.y}, color, color2, params});
    out.push_back({b, {uv.z, uv.y}, color, color2, params});
    out.push_back({c, {uv.z, uv.w}, color, color2, params});
    out.push_back({d, {uv.x, uv.w}, color, color2, params});
}

} // namespace

void FrameBuilder::Scene::Clear() {
    meshes.clear();
    particles.clear();
    labels.clear();
    shadows.clear();
    uiParticles.clear();
    sun = nullptr;
}

FrameBuilder::Kind FrameBuilder::Classify(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (auto it = m_kinds.find(type); it != m_kinds.end()) return it->second;
    Kind kind = Kind::None;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind = Kind::MeshRenderer;
    else if (dynamic_cast<const MeshFilter*>(&c)) kind = Kind::MeshFilter;
    else if (dynamic_cast<const ParticleSystem*>(&c)) kind = Kind::Particles;
    else if (dynamic_cast<const TextLabel3D*>(&c)) kind = Kind::Label;
    else if (dynamic_cast<const BlobShadow*>(&c)) kind = Kind::Shadow;
    else if (dynamic_cast<const Light*>(&c)) kind = Kind::Light;
    else if (dynamic_cast<const UI::Canvas*>(&c)) kind = Kind::Canvas;
    m_kinds.emplace(type, kind);
    return kind;
}

void FrameBuilder::Scan(const Engine& engine) {
    m_scene.Clear();
    for (GameObject* root : engine.roots())
        if (root) Visit(*root, nullptr);
}

void FrameBuilder::Visit(GameObject& object, const UI::Canvas* canvas) {
    if (!object.activeInHierarchy()) return;
    MeshFilter* filter = nullptr;
    const size_t firstMesh = m_scene.meshes.size();
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c || c->IsDestroying()) continue;
        const Kind kind = Classify(*c);
        if (kind == Kind::None) continue;
        if (kind == Kind::MeshFilter) {
            if (!filter) filter = static_cast<MeshFilter*>(c);
            continue;
        }
        if (!c->enabled()) continue;
        switch (kind) {
        case Kind::MeshRenderer: m_scene.meshes.push_back({static_cast<MeshRenderer*>(c), nullptr}); break;
        case Kind::Particles:
            if (canvas) m_scene.uiParticles.push_back({static_cast<ParticleSystem*>(c), canvas});
            else m_scene.particles.push_back(static_cast<ParticleSystem*>(c));
            break;
        case Kind::Canvas: canvas = static_cast<const UI::Canvas*>(c); break;
        case Kind::Label: m_scene.labels.push_back(static_cast<TextLabel3D*>(c)); break;
        case Kind::Shadow: m_scene.shadows.push_back(static_cast<BlobShadow*>(c)); break;
        case Kind::Light:
            if (!m_scene.sun) m_scene.sun = static_cast<Light*>(c);
            break;
        default: break;
        }
    }
    for (size_t i = firstMesh; i < m_scene.meshes.size(); ++i) m_scene.meshes[i].filter = filter;
    for (Transform* child : object.transform()->children())
        if (child && child->gameObject()) Visit(*child->gameObject(), canvas);
}

void FrameBuilder::LightScene(RenderFrame& frame) const {
    SceneLighting& l = frame.lighting;
    // A sun of intensity 1 with the sky's light just reaches white on faces turned to it,
    // leaving the others visibly shaded.
    constexpr float kSun = 0.8f;
    if (const Light* sun = m_scene.sun) {
        l.sunDirection = -glm::normalize(sun->transform()->forward());
        l.sunColor = Rgb(sun->color()) * sun->intensity() * kSun;
    } else {
        l.sunDirection = glm::normalize(glm::vec3(0.35f, 0.8f, -0.5f));
        l.sunColor = glm::vec3(1.0f, 0.97f, 0.92f) * kSun;
    }
    const MaterialPtr& skyMaterial = RenderSettings::skybox();
    glm::vec3 top(0.55f, 0.7f, 0.9f), horizon(0.8f, 0.86f, 0.92f);
    if (frame.sky) {
        top = frame.sky->top;
        horizon = frame.sky->horizon;
    } else if (skyMaterial) {
        top = horizon = Rgb(skyMaterial->color());
    }
    // Sky-coloured light from above (half desaturated, so colours stay true), a darker
    // bounce from below.
    auto soften = [](const glm::vec3& c) { return glm::mix(glm::vec3(glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f))), c, 0.45f); };
    l.ambientTop = soften(glm::mix(horizon, top, 0.5f)) * 0.45f + glm::vec3(0.1f);
    l.ambientBottom = soften(horizon) * 0.3f + glm::vec3(0.05f);
    l.fog = RenderSettings::fog();
    l.fogColor = Rgb(RenderSettings::fogColor());
    l.fogDensity = l.fog ? RenderSettings::fogDensity() : 0.0f;
}

void FrameBuilder::Begin(RenderFrame& frame, int width, int height) {
    frame.Clear();
    frame.width = width;
    frame.height = height;
    if (++m_frames % 600 == 0) m_materials.Sweep();
    const MaterialPtr& sky = RenderSettings::skybox();
    if (sky && MaterialState::PipelineOf(sky->shader()) == Pipeline::Sky) frame.sky = &m_materials.Get(sky);
    LightScene(frame);
    m_frameMeshes = m_frameCulled = 0;
}

DrawCommand& FrameBuilder::QuadCommand(RenderFrame& frame, Pipeline pipeline, Blend blend, const TextureRef& texture,
                                       float distance) {
    DrawCommand& cmd = frame.commands.emplace_back();
    cmd.kind = DrawKind::Quads;
    cmd.pipeline = pipeline;
    cmd.blend = blend;
    cmd.depthWrite = false;
    cmd.cull = false;
    cmd.texture = texture;
    cmd.firstQuad = uint32_t(frame.quadCount());
    cmd.distance = distance;
    return cmd;
}

void FrameBuilder::EmitShadows(RenderFrame& frame, const RenderView& view) {
    DrawCommand* cmd = nullptr;
    for (const BlobShadow* s : m_scene.shadows) {
        if (!(view.cullingMask & (1u << (s->gameObject()->layer() & 31)))) continue;
        if (s->opacity <= 0.0f) continue;
        const Transform& t = *s->transform();
        const glm::vec3 up = glm::normalize(t.up());
        const glm::vec3 right = glm::normalize(t.right()) * (s->size.x * 0.5f);
        const glm::vec3 forward = glm::normalize(t.forward()) * (s->size.y * 0.5f);
        const glm::vec3 c = t.position() + up * s->lift;
        if (!cmd) {
            cmd = &QuadCommand(frame, Pipeline::Quad, Blend::Alpha, {BuiltinTextures::Blob(), nullptr, nullptr}, 0.0f);
            cmd->polygonOffset = true;
        }
        const uint32_t color = PackColor({0.0f, 0.0f, 0.02f, std::min(s->opacity, 1.0f)});
        PushQuad(frame.quads, c - right - forward, c + right - forward, c + right + forward, c - right + forward,
                 {0, 0, 1, 1}, color);
        ++cmd->quadCount;
    }
}

void FrameBuilder::EmitParticles(RenderFrame& frame, const ParticleSystem& system, const MaterialState* material,
                                 const glm::vec3& right, const glm::vec3& up, float distance, bool overlay) {
    const auto particles = system.particles();
    if (particles.empty()) return;
    const float scale = std::abs(system.transform()->lossyScale().x);
    const Blend blend = material ? material->blend : Blend::Alpha;
    TextureRef texture{material && material->mainTexture ? material->mainTexture : BuiltinTextures::SoftDot(), nullptr, nullptr};
    DrawCommand* cmd = nullptr;
    if (frame.commands.size() > m_passFirst) { // join the pass's last batch when it matches
        DrawCommand& last = frame.commands.back();
        if (last.kind == DrawKind::Quads && last.pipeline == Pipeline::Quad && last.blend == blend &&
            last.texture == texture && !last.polygonOffset && !last.scissor && last.depthTest == !overlay &&
            last.firstQuad + last.quadCount == frame.quadCount())
            cmd = &last;
    }
    if (!cmd) {
        cmd = &QuadCommand(frame, Pipeline::Quad, blend, texture, distance);
        cmd->depthTest = !overlay;
        cmd->fog = !overlay;
    }
    const glm::vec4 tint = material ? material->color : glm::vec4(1.0f);
    for (const Particle& p : particles) {
        glm::vec3 c = system.WorldPosition(p);
        // The interface is flat: a particle that has moved off its plane (a sphere's burst)
        // is drawn where it is across the screen, not cut away by the overlay's depth range.
        if (overlay) c.z = 0.0f;
        const float h = p.size * scale * 0.5f;
        const glm::vec3 r = right * h, u = up * h;
        PushQuad(frame.quads, c - r - u, c + r - u, c + r + u, c - r + u, {0, 0, 1, 1}, PackColor(p.color.rgba() * tint));
        ++cmd->quadCount;
    }
}

// The share of its size a label is drawn at, so it keeps within its bounds in this view.
float FrameBuilder::LabelFit(const TextLabel3D& label, const TextLayoutResult& layout, const ViewSpace& space,
                             float depth) {
    float fit = 1.0f;
    if (label.maxWidth() > 0.0f && layout.width > label.maxWidth()) fit = label.maxWidth() / layout.width;
    const glm::vec2 share = label.maxViewShare();
    if ((share.x > 0.0f || share.y > 0.0f) && depth > 0.0f) {
        const glm::vec3 scale = glm::abs(label.transform()->lossyScale());
        const glm::vec2 size(layout.width * scale.x, layout.height * scale.y);
        const glm::vec2 room = space.ExtentAt(depth) * share;
        for (int axis = 0; axis < 2; ++axis)
            if (share[axis] > 0.0f && size[axis] * fit > room[axis]) fit = room[axis] / size[axis];
    }
    return fit;
}

void FrameBuilder::EmitLabel(RenderFrame& frame, const TextLabel3D& label, const ViewSpace& space, float distance) {
    const auto& font = label.font();
    if (!font || font->empty()) return;
    const TextLayoutResult& layout = label.layout();
    if (layout.quads.empty()) return;
    const TextureRef texture{nullptr, font, nullptr};
    DrawCommand* cmd = nullptr;
    if (frame.commands.size() > m_passFirst) {
        DrawCommand& last = frame.commands.back();
        if (last.kind == DrawKind::Quads && last.pipeline == Pipeline::QuadSdf && last.texture == texture &&
            last.firstQuad + last.quadCount == frame.quadCount())
            cmd = &last;
    }
    if (!cmd) cmd = &QuadCommand(frame, Pipeline::QuadSdf, Blend::Alpha, texture, distance);
    glm::mat4 m = label.transform()->localToWorldMatrix();
    if (label.faceCamera()) {
        // The camera's axes, with the object's place and scale: the text's -z faces the eye.
        const glm::vec3 scale = label.transform()->lossyScale();
        m = glm::mat4(glm::vec4(space.right * scale.x, 0.0f), glm::vec4(space.up * scale.y, 0.0f),
                      glm::vec4(space.ahead * scale.z, 0.0f), m[3]);
    }
    const float fit = LabelFit(label, layout, space, distance);
    const FontAtlasImage& atlas = font->atlas();
    const float width = std::min(label.outlineWidth(), font->maxOutlineWidth());
    const float reach = atlas.distanceRange > 0.0f ? width * atlas.emSize / atlas.distanceRange : 0.0f;
    const uint32_t color = PackColor(label.color().rgba());
    const uint32_t outline = PackColor(label.outlineColor().rgba());
    const glm::vec2 params(reach > 0.0f ? reach : 0.0f, 0.0f);
    for (const GlyphQuad& q : layout.quads) {
        auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x * fit, y * fit, 0.0f, 1.0f)); };
        PushQuad(frame.quads, at(q.x0, q.y0), at(q.x1, q.y0), at(q.x1, q.y1), at(q.x0, q.y1), {q.u0, q.v0, q.u1, q.v1},
                 color, outline, params);
        ++cmd->quadCount;
    }
}

void FrameBuilder::AddView(RenderFrame& frame, const RenderView& view) {
    ViewPass& pass = BeginPass(frame, view);
    const glm::mat4 cameraToWorld = glm::inverse(view.view);
    const glm::vec2 halfExtent(view.projection[0][0] != 0.0f ? 1.0f / std::abs(view.projection[0][0]) : 0.0f,
                               view.projection[1][1] != 0.0f ? 1.0f / std::abs(view.projection[1][1]) : 0.0f);
    const ViewSpace space{view.cullingMask, view.position, glm::normalize(view.forward),
                          glm::normalize(glm::vec3(cameraToWorld[0])), glm::normalize(glm::vec3(cameraToWorld[1])),
                          halfExtent, view.orthographic};
    m_transparent.clear();
    AddOpaqueMeshes(frame, pass, space);
    if (view.clear == ViewClear::Sky && frame.sky) AddSky(frame);
    EmitShadows(frame, view);
    CollectEffects(space);
    EmitTransparent(frame, space);
    pass.commandCount = frame.commands.size() - pass.firstCommand;
}

ViewPass& FrameBuilder::BeginPass(RenderFrame& frame, const RenderView& view) {
    ViewPass& pass = frame.passes.emplace_back();
    pass.view = view;
    pass.viewProjection = view.projection * view.view;
    const bool toTexture = view.target != nullptr;
    pass.targetWidth = toTexture ? std::max(view.target->width, 1) : frame.width;
    pass.targetHeight = toTexture ? std::max(view.target->height, 1) : frame.height;
    pass.viewport = {int(std::lround(view.viewport.x * pass.targetWidth)),
                     int(std::lround(view.viewport.y * pass.targetHeight)),
                     int(std::lround(view.viewport.z * pass.targetWidth)),
                     int(std::lround(view.viewport.w * pass.targetHeight))};
    pass.clearDepth = view.clear != ViewClear::Nothing;
    pass.firstCommand = m_passFirst = frame.commands.size();
    return pass;
}

// Opaque meshes in state order; transparent ones wait for the back-to-front pass.
void FrameBuilder::AddOpaqueMeshes(RenderFrame& frame, const ViewPass& pass, const ViewSpace& space) {
    const Frustum frustum(pass.viewProjection);
    for (const MeshItem& item : m_scene.meshes) {
        const MeshRenderer& r = *item.renderer;
        if (!space.Shows(r.gameObject()) || !item.filter) continue;
        const MeshPtr& mesh = item.filter->sharedMesh();
        if (!mesh || mesh->triangleCount() == 0) continue;
        const glm::mat4& model = r.transform()->localToWorldMatrix();
        const Bounds world = mesh->bounds().Transformed(model);
        if (!frustum.Visible(world)) {
            ++m_frameCulled;
            continue;
        }
        ++m_frameMeshes;
        const MaterialPtr& source = r.sharedMaterial();
        const MaterialState& material = m_materials.Get(source);
        if (material.pipeline == Pipeline::Sky) continue;
        if (material.transparent() || material.pipeline == Pipeline::Quad) {
            m_transparent.push_back({Pending::Type::Mesh, &r, &material, model, mesh, space.Depth(world.center),
                                     uint32_t(m_transparent.size())});
            continue;
        }
        DrawCommand& cmd = frame.commands.emplace_back();
        cmd.kind = DrawKind::Mesh;
        cmd.pipeline = material.pipeline;
        cmd.cull = material.cull;
        cmd.mesh = mesh;
        cmd.model = model;
        cmd.material = &material;
        cmd.distance = space.Depth(world.center);
        cmd.sortKey = OpaqueKey(cmd.pipeline, source ? source->id() : 0, mesh->id());
    }
    // By state, then front to back; ties keep the scene's order as far as the sort goes.
    std::sort(frame.commands.begin() + std::ptrdiff_t(pass.firstCommand), frame.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) {
                  return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.distance < b.distance;
              });
}

void FrameBuilder::AddSky(RenderFrame& frame) {
    DrawCommand& cmd = frame.commands.emplace_back();
    cmd.kind = DrawKind::Sky;
    cmd.pipeline = Pipeline::Sky;
    cmd.depthWrite = false;
    cmd.cull = false;
    cmd.material = frame.sky;
    cmd.texture.texture = frame.sky->mainTexture ? frame.sky->mainTexture : BuiltinTextures::Clouds();
}

// Particle systems and 3D labels join the transparent meshes.
void FrameBuilder::CollectEffects(const ViewSpace& space) {
    for (const ParticleSystem* ps : m_scene.particles) {
        if (ps->particleCount() == 0 || !space.Shows(ps->gameObject())) continue;
        const MaterialState* material = ps->material ? &m_materials.Get(ps->material) : nullptr;
        m_transparent.push_back({Pending::Type::Particles, ps, material, glm::mat4(1.0f), nullptr,
                                 space.Depth(ps->transform()->position()), uint32_t(m_transparent.size())});
    }
    for (const TextLabel3D* label : m_scene.labels) {
        if (!space.Shows(label->gameObject()) || label->text().empty()) continue;
        m_transparent.push_back({Pending::Type::Label, label, nullptr, glm::mat4(1.0f), nullptr,
                                 space.Depth(label->transform()->position()), uint32_t(m_transparent.size()),
                                 label->sortingOrder()});
    }
}

void FrameBuilder::EmitTransparent(RenderFrame& frame, const ViewSpace& space) {
    std::sort(m_transparent.begin(), m_transparent.end(), [](const Pending& a, const Pending& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Pending& p : m_transparent) {
        switch (p.type) {
        case Pending::Type::Mesh: {
            DrawCommand& cmd = frame.commands.emplace_back();
            cmd.kind = DrawKind::Mesh;
            cmd.pipeline = p.material->pipeline == Pipeline::Quad ? Pipeline::Unlit : p.material->pipeline;
            cmd.blend = p.material->blend == Blend::Opaque ? Blend::Alpha : p.material->blend;
            cmd.depthWrite = false;
            cmd.cull = p.material->cull;
            cmd.mesh = p.mesh;
            cmd.model = p.model;
            cmd.material = p.material;
            cmd.distance = p.distance;
            break;
        }
        case Pending::Type::Particles:
            EmitParticles(frame, *static_cast<const ParticleSystem*>(p.item), p.material, space.right, space.up,
                          p.distance, false);
            break;
        case Pending::Type::Label:
            EmitLabel(frame, *static_cast<const TextLabel3D*>(p.item), space, p.distance);
            break;
        }
    }
}

bool FrameBuilder::ViewSpace::Shows(const GameObject* object) const {
    return (cullingMask & (1u << (object->layer() & 31))) != 0;
}

void FrameBuilder::CacheOverlay(const UI::DrawList& list) {
    m_uiList = &list;
    m_uiVersion = list.version();
    m_uiQuads.clear();
    m_uiBatches.clear();
    const auto& quads = list.quads();
    for (const UI::DrawCommand& c : list.commands()) {
        if (c.quadCount == 0 || size_t(c.firstQuad) + c.quadCount > quads.size()) continue;
        UiBatch b{};
        b.pipeline = c.kind == UI::DrawKind::Text ? Pipeline::QuadSdf : Pipeline::Quad;
        if (c.kind == UI::DrawKind::Text) {
            if (!c.font || c.font->empty()) continue;
            b.texture.font = c.font;
        } else if (c.renderTarget) {
            b.texture.target = c.renderTarget;
        } else {
            b.texture.texture = c.texture ? c.texture : BuiltinTextures::White();
        }
        b.scissor = c.clipped;
        if (c.clipped) {
            const int x0 = int(std::floor(c.clipRect.xMin())), y0 = int(std::floor(c.clipRect.yMin()));
            const int x1 = int(std::ceil(c.clipRect.xMax())), y1 = int(std::ceil(c.clipRect.yMax()));
            b.scissorRect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        b.sortingOrder = c.sortingOrder;
        // Outline reach in distance units: screen pixels -> em -> atlas distance.
        glm::vec2 params(0.0f);
        uint32_t outline = 0;
        if (c.kind == UI::DrawKind::Text && c.outlineWidth > 0.0f && c.pixelsPerEm > 0.0f) {
            const FontAtlasImage& atlas = c.font->atlas();
            const float em = std::min(c.outlineWidth / c.pixelsPerEm, c.font->maxOutlineWidth());
            if (atlas.distanceRange > 0.0f) params.x = em * atlas.emSize / atlas.distanceRange;
            outline = PackColor(c.outlineColor.rgba());
        }
        // Runs that share everything join the previous batch.
        UiBatch* last = m_uiBatches.empty() ? nullptr : &m_uiBatches.back();
        const bool joins = last && last->pipeline == b.pipeline && last->texture == b.texture &&
                           last->scissor == b.scissor && (!b.scissor || last->scissorRect == b.scissorRect) &&
                           last->sortingOrder == b.sortingOrder;
        if (!joins) {
            b.firstQuad = uint32_t(m_uiQuads.size() / 4);
            b.quadCount = 0;
            m_uiBatches.push_back(b);
            last = &m_uiBatches.back();
        }
        for (uint32_t i = 0; i < c.quadCount; ++i) {
            const UI::DrawQuad& q = quads[c.firstQuad + i];
            const uint32_t color = PackColor(q.color.rgba());
            // Glyph atlases store the bottom row first: a glyph's lower corners take the lower v.
            // Quads that come the other way round (lower-left above upper-left) are turned back.
            const bool flip = c.kind == UI::DrawKind::Text && q.v[0].uv.y > q.v[1].uv.y;
            const float vSum = q.v[0].uv.y + q.v[1].uv.y;
            for (const UI::UIVertex& v : q.v) {
                const glm::vec2 uv = flip ? glm::vec2(v.uv.x, vSum - v.uv.y) : v.uv;
                m_uiQuads.push_back({glm::vec3(v.position, 0.0f), uv, color, outline, params});
            }
        }
        last->quadCount += c.quadCount;
    }
}

void FrameBuilder::EmitUiParticles(RenderFrame& frame, int sortingOrder, size_t& next) {
    for (; next < m_uiOrder.size(); ++next) {
        const UiParticles& u = m_uiOrder[next];
        if (u.canvas->effectiveSortingOrder() > sortingOrder) return;
        const MaterialState* material = u.system->material ? &m_materials.Get(u.system->material) : nullptr;
        EmitParticles(frame, *u.system, material, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 0.0f, true);
    }
}

void FrameBuilder::AddOverlay(RenderFrame& frame, const UI::DrawList* list) {
    if ((!list || list->commands().empty()) && m_scene.uiParticles.empty()) return;
    if (list && (list != m_uiList || list->version() != m_uiVersion)) CacheOverlay(*list);
    ViewPass& pass = frame.passes.emplace_back();
    pass.overlay = true;
    pass.clearDepth = false;
    pass.view.clear = ViewClear::Nothing;
    pass.view.position = glm::vec3(0.0f, 0.0f, -1.0f);
    pass.targetWidth = frame.width;
    pass.targetHeight = frame.height;
    pass.viewport = {0, 0, frame.width, frame.height};
    pass.viewProjection = glm::ortho(0.0f, float(frame.width), 0.0f, float(frame.height), -1.0f, 1.0f);
    pass.firstCommand = m_passFirst = frame.commands.size();

    m_uiOrder.assign(m_scene.uiParticles.begin(), m_scene.uiParticles.end());
    for (size_t i = 1; i < m_uiOrder.size(); ++i)
        for (size_t j = i; j > 0 && m_uiOrder[j].canvas->effectiveSortingOrder() <
                                        m_uiOrder[j - 1].canvas->effectiveSortingOrder();
             --j)
            std::swap(m_uiOrder[j], m_uiOrder[j - 1]);
    size_t nextParticles = 0;
    const uint32_t base = uint32_t(frame.quadCount());
    if (list) frame.quads.insert(frame.quads.end(), m_uiQuads.begin(), m_uiQuads.end());
    for (size_t i = 0; list && i < m_uiBatches.size(); ++i) {
        const UiBatch& b = m_uiBatches[i];
        // Particles of lower canvases go first, above what those canvases drew.
        if (nextParticles < m_uiOrder.size() && m_uiOrder[nextParticles].canvas->effectiveSortingOrder() < b.sortingOrder)
            EmitUiParticles(frame, b.sortingOrder - 1, nextParticles);
        DrawCommand& cmd = frame.commands.emplace_back();
        cmd.kind = DrawKind::Quads;
        cmd.pipeline = b.pipeline;
        cmd.blend = Blend::Alpha;
        cmd.depthTest = false;
        cmd.depthWrite = false;
        cmd.cull = false;
        cmd.fog = false;
        cmd.scissor = b.scissor;
        cmd.scissorRect = b.scissorRect;
        cmd.texture = b.texture;
        cmd.firstQuad = base + b.firstQuad;
        cmd.quadCount = b.quadCount;
    }
    EmitUiParticles(frame, INT32_MAX, nextParticles);
    pass.commandCount = frame.commands.size() - pass.firstCommand;
}

RenderStats FrameBuilder::stats(const RenderFrame& frame) const {
    RenderStats s;
    s.views = int(frame.passes.size());
    s.drawCalls = int(frame.commands.size());
    s.meshes = m_frameMeshes;
    s.culled = m_frameCulled;
    s.quads = int(frame.quadCount());
    for (const DrawCommand& c : frame.commands) {
        if (c.kind == DrawKind::Mesh && c.mesh) s.triangles += int(c.mesh->triangleCount());
        else if (c.kind == DrawKind::Quads) s.triangles += int(c.quadCount) * 2;
        else if (c.kind == DrawKind::Sky) s.triangles += 1;
    }
    return s;
}

} // namespace Platform
