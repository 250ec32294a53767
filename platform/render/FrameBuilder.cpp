/*
 * Turns the scene into a list of passes, draw commands, instances and quads. Scan gathers the
 * drawable components and keeps their boxes current; Begin then resets the frame and lights it
 * from what Scan found, AddView adds a pass per view, and AddOverlay the flat interface on top.
 * Within a view, opaque meshes are sorted by state and merged into instanced draws, while
 * transparent things are sorted back to front and batched where that can't be seen. Views leave
 * their sights behind for MarkSeenEffects, so it must follow them.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/mesh/LODGroup.h"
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

// Effects (particles, labels) spread this far around their object.
constexpr float kEffectReach = 10.0f;
// Particles smaller than this share of a pixel leave no trace worth simulating.
constexpr float kSmallestSeen = 0.5f;
// Effects of a section further than a view's reach by this much are passed over: their
// section's box may be a few frames old.
constexpr float kFarMargin = 40.0f;


// Opaque draws grouped by program, then material, then mesh: ids given at creation, never
// addresses, so the order is the same in every run.
uint64_t OpaqueKey(Pipeline pipeline, uint32_t materialId, uint32_t meshId) {
    // Only the low 30 bits of an id fit beside the pipeline in the top four. The key therefore
    // just orders draws; AddOpaqueMeshes compares the material and mesh themselves before it
    // merges two into one.
    constexpr uint64_t kIdMask = (uint64_t(1) << 30) - 1;
    return (uint64_t(pipeline) << 60) | ((materialId & kIdMask) << 30) | (meshId & kIdMask);
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// A perspective view's projection with its far plane brought in to `reach` (depth
// precision goes to what can be seen); any other projection as it is.
glm::mat4 ProjectionTo(const RenderView& view, float reach) {
    glm::mat4 p = view.projection;
    // The test reads the matrix as well as the flag, since a custom projection may lack the form
    // the two terms below rely on. With near 1 and reach 100 they become -101/99 and -200/99, so a
    // point 100 ahead gets clip z 100 over w 100, exactly the far plane. A reach at or inside the
    // near plane would turn the range round, so the matrix is then left alone.
    const bool perspective = !view.orthographic && std::abs(p[2][3]) == 1.0f && p[3][3] == 0.0f;
    const float n = view.nearClip;
    if (!perspective || !(reach < view.farClip) || !(reach > n)) return p;
    p[2][2] = p[2][3] * (reach + n) / (reach - n);
    p[3][2] = -2.0f * reach * n / (reach - n);
    return p;
}

// Distance from a point to a box (0 inside), squared.
float DistanceSquaredToBox(const glm::vec3& point, const Bounds& box) {
    const glm::vec3 d = glm::max(glm::abs(point - box.center) - box.extents, glm::vec3(0.0f));
    return glm::dot(d, d);
}

// A float's bits as an integer that sorts as the float does.
uint32_t OrderedBits(float value) {
    uint32_t bits; // std::bit_cast isn't in every standard library the game builds with (the web's)
    std::memcpy(&bits, &value, sizeof bits);
    // Positive values get the top bit set, and negative ones are inverted so that larger
    // magnitudes sort lower: -2 gives 0x3FFFFFFF, -1 gives 0x407FFFFF and 1 gives 0xBF800000. The
    // sort keys of both the opaque and the transparent draws need this, as a depth behind the eye
    // is negative.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Appends exactly four vertices, going round the quad from the corner with the first uv pair. Quad
// indices in this builder are vertex indices divided by four, so nothing else may be put between
// them.
void PushQuad(std::vector<QuadVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& uv, uint32_t color, uint32_t color2 = 0,
              glm::vec2 params = glm::vec2(0.0f)) {
    const QuadVertex corners[4] = {{a, {uv.x, uv.y}, color, color2, params},
                                   {b, {uv.z, uv.y}, color, color2, params},
                                   {c, {uv.z, uv.w}, color, color2, params},
                                   {d, {uv.x, uv.w}, color, color2, params}};
    out.insert(out.end(), corners, corners + 4);
}

// Screen rectangles (x0, y0, x1, y1 in normalized device coordinates) that share no pixel,
// `margin` apart at least.
bool Apart(const glm::vec4& a, const glm::vec4& b, const glm::vec2& margin) {
    // An infinite rectangle, which ScreenRect gives for a box reaching behind the eye, fails all
    // four comparisons and so counts as touching everything.
    return a.z + margin.x < b.x || b.z + margin.x < a.x || a.w + margin.y < b.y || b.w + margin.y < a.y;
}

} // namespace

void FrameBuilder::Scene::Clear() {
    meshes.clear();
    particles.clear();
    labels.clear();
    shadows.clear();
    lodGroups.clear();
    uiParticles.clear();
    sun = nullptr;
}

// Gives the role of a component from its dynamic type, so the chain of casts runs once per type
// and its answer is kept for good. Subclasses take the role of the first base that matches, which
// makes the order of the casts matter for a type that fits two. Types without a role are
// remembered as None too, or they would pay for every cast at each walk.
FrameBuilder::Kind FrameBuilder::Classify(const Component& c) {
    const std::type_info* type = &typeid(c);
    // Every component of every object walked comes here: a slot per type in front of the map.
    KindSlot& slot = m_kindSlots[(reinterpret_cast<uintptr_t>(type) >> 4) % m_kindSlots.size()];
    if (slot.type == type) return slot.kind;
    if (auto it = m_kinds.find(type); it != m_kinds.end()) {
        slot = {type, it->second};
        return it->second;
    }
    Kind kind = Kind::None;
    if (dynamic_cast<const MeshRenderer*>(&c)) kind = Kind::MeshRenderer;
    else if (dynamic_cast<const MeshFilter*>(&c)) kind = Kind::MeshFilter;
    else if (dynamic_cast<const ParticleSystem*>(&c)) kind = Kind::Particles;
    else if (dynamic_cast<const TextLabel3D*>(&c)) kind = Kind::Label;
    else if (dynamic_cast<const BlobShadow*>(&c)) kind = Kind::Shadow;
    else if (dynamic_cast<const Light*>(&c)) kind = Kind::Light;
    else if (dynamic_cast<const UI::Canvas*>(&c)) kind = Kind::Canvas;
    else if (dynamic_cast<const LODGroup*>(&c)) kind = Kind::LODGroup;
    m_kinds.emplace(type, kind);
    slot = {type, kind};
    return kind;
}

void FrameBuilder::Extent::Add(const glm::vec3& centre, float radius) {
    min = glm::min(min, centre - glm::vec3(radius));
    max = glm::max(max, centre + glm::vec3(radius));
}

void FrameBuilder::Extent::Add(const Bounds& b) {
    min = glm::min(min, b.min());
    max = glm::max(max, b.max());
}

float FrameBuilder::Extent::DistanceSquared(const glm::vec3& point) const {
    // An empty extent is infinitely far away, so a section with nothing to draw fails every finite
    // distance test without a special case.
    if (empty()) return std::numeric_limits<float>::infinity();
    const glm::vec3 d = glm::max(glm::max(min - point, point - max), glm::vec3(0.0f));
    return glm::dot(d, d);
}

bool FrameBuilder::Extent::Within(const glm::vec3& point, float distance) const {
    return DistanceSquared(point) <= distance * distance;
}

void FrameBuilder::Scan(const Engine& engine) {
    ++m_scans;
    // The gathered lists hold plain pointers to components and are walked anew only when this
    // counter has moved. Any change that adds, removes or switches a drawable must therefore reach
    // the counter, or the lists would go on naming the old set.
    if (GameObject::structureChanges() != m_structure) {
        m_structure = GameObject::structureChanges();
        m_scene.Clear();
        m_particleTracks.clear();
        m_labelTracks.clear();
        m_shadowTracks.clear();
        for (GameObject* root : engine.roots())
            if (root) Visit(*root, nullptr);
        // Material states are looked up before the first view, so the ranking in SortOpaque starts
        // with the keys of the whole scene instead of being made again as meshes come into sight.
        // A renderer without a filter is keyed with mesh id 0.
        for (MeshItem& item : m_scene.meshes) Resolve(item, item.filter ? item.filter->sharedMesh().get() : nullptr);
        JoinLevels();
        // Sections are cut once the lists are complete, because they refer to items by index. They
        // follow the order of the walk, which keeps siblings and their children next to each other
        // and so keeps the boxes small.
        Divide(m_meshSections, m_scene.meshes.size(), [this](size_t i) { return m_scene.meshes[i].transform; });
        Divide(m_particleSections, m_particleTracks.size(), [this](size_t i) { return m_particleTracks[i].transform; });
        Divide(m_labelSections, m_labelTracks.size(), [this](size_t i) { return m_labelTracks[i].transform; });
        Divide(m_shadowSections, m_shadowTracks.size(), [this](size_t i) { return m_shadowTracks[i].transform; });
    }
    RefreshMeshes();
    RefreshEffects(m_particleSections, m_particleTracks, [this](size_t i, Extent& box) {
        const ParticleSystem& ps = *m_scene.particles[i];
        box.Add(ps.transform()->position(), ps.reach());
    });
    RefreshEffects(m_labelSections, m_labelTracks, [this](size_t i, Extent& box) {
        box.Add(m_scene.labels[i]->transform()->position(), kEffectReach);
    });
    RefreshEffects(m_shadowSections, m_shadowTracks, [this](size_t i, Extent& box) {
        const BlobShadow& shadow = *m_scene.shadows[i];
        box.Add(shadow.transform()->position(), std::max(shadow.size.x, shadow.size.y) + shadow.lift);
    });
}

template <class TransformOf>
void FrameBuilder::Divide(std::vector<Section>& sections, size_t count, TransformOf transformOf) {
    sections.clear();
    for (size_t first = 0; first < count; first += kSectionSize) {
        Section& section = sections.emplace_back();
        section.first = uint32_t(first);
        section.end = uint32_t(std::min(count, first + kSectionSize));
        const Transform* anchor = transformOf(first);
        // The anchor climbs until the section's transforms all lie under it, so two version
        // numbers can answer for the whole section. Objects under different roots share no
        // ancestor and leave it null.
        for (size_t i = first + 1; i < section.end && anchor; ++i)
            while (anchor && !transformOf(i)->IsChildOf(anchor)) anchor = anchor->parent();
        section.anchor = anchor;
    }
}

bool FrameBuilder::Section::Moved() const {
    // Without an anchor there is nothing to compare, so the section counts as moved at each scan
    // and its items are checked one by one.
    return stale || !anchor || anchor->version() != anchorVersion || anchor->descendantsVersion() != anchorBelow;
}

void FrameBuilder::Section::Settle() {
    stale = false;
    if (!anchor) return;
    // Read, so that the next move above reaches it again and changes its version.
    anchor->localToWorldMatrix();
    anchorVersion = anchor->version();
    anchorBelow = anchor->descendantsVersion();
}

// A mesh's box is made again when it or anything above it moved, or any mesh's bounds changed.
void FrameBuilder::RefreshMeshes() {
    const bool meshesChanged = Mesh::boundsChanges() != m_meshBounds;
    m_meshBounds = Mesh::boundsChanges();
    for (Section& section : m_meshSections) {
        if (!meshesChanged && !section.Moved()) continue;
        // Something else under the anchor may have moved, so a moved section does not by itself
        // need a new box. Only an item whose version or mesh differs, or changed bounds, makes the
        // box be summed again.
        bool changed = section.stale || meshesChanged;
        for (uint32_t i = section.first; i < section.end; ++i) {
            MeshItem& item = m_scene.meshes[i];
            const Mesh* mesh = item.filter ? item.filter->sharedMesh().get() : nullptr;
            if (!meshesChanged && item.version == item.transform->version() && item.mesh == mesh) continue;
            item.version = item.transform->version();
            item.mesh = mesh;
            item.world = mesh ? mesh->bounds().Transformed(item.transform->localToWorldMatrix()) : Bounds();
            changed = true;
        }
        if (changed) {
            section.box = Extent{};
            // Items without a mesh are left out; their default box would otherwise be summed in
            // and stretch the section to a place where nothing is drawn.
            for (uint32_t i = section.first; i < section.end; ++i)
                if (m_scene.meshes[i].mesh) section.box.Add(m_scene.meshes[i].world);
        }
        section.Settle();
    }
}

// Each mesh learns the levels of detail it is drawn at (a renderer in two groups keeps the first).
void FrameBuilder::JoinLevels() {
    // The cached sights start over with the list of groups, as they are found by index and an
    // index may now mean another group.
    m_groupSights.assign(m_scene.lodGroups.size(), GroupSight{});
    if (m_scene.lodGroups.empty()) return;
    m_rendererIndex.clear();
    for (size_t i = 0; i < m_scene.meshes.size(); ++i)
        m_rendererIndex.emplace_back(static_cast<const Renderer*>(m_scene.meshes[i].renderer), uint32_t(i));
    // Sorted by address only to be searched; the order never reaches the draws, so differing
    // addresses between runs do no harm. Searching with index 0 lands on the first entry of a
    // renderer.
    std::sort(m_rendererIndex.begin(), m_rendererIndex.end());
    for (size_t g = 0; g < m_scene.lodGroups.size(); ++g) {
        const auto& lods = m_scene.lodGroups[g]->lods();
        // Levels are bits of a 32-bit mask, so those from 32 on are left out. A renderer listed in
        // levels 0 and 1 of one group gets mask 3 and is drawn at both.
        for (size_t level = 0; level < lods.size() && level < 32; ++level)
            for (const Ref<Renderer>& ref : lods[level].renderers) {
                const void* key = static_cast<const Renderer*>(ref.get());
                auto it = std::lower_bound(m_rendererIndex.begin(), m_rendererIndex.end(), std::make_pair(key, 0u));
                if (it == m_rendererIndex.end() || it->first != key) continue; // not drawn now
                MeshItem& item = m_scene.meshes[it->second];
                if (item.lodGroup != kNoGroup && item.lodGroup != g) continue;
                item.lodGroup = uint32_t(g);
                item.lodLevels |= 1u << level;
            }
    }
    // Goes backwards so that the next item's end is known already. If items 4, 5 and 6 share group
    // and levels and item 7 differs, all three get the end 7, and a view that hides their level
    // can jump there from any of them.
    for (size_t i = m_scene.meshes.size(); i-- > 0;) {
        MeshItem& item = m_scene.meshes[i];
        const MeshItem* next = i + 1 < m_scene.meshes.size() ? &m_scene.meshes[i + 1] : nullptr;
        const bool runs = next && next->lodGroup == item.lodGroup && next->lodLevels == item.lodLevels;
        item.lodRunEnd = runs ? next->lodRunEnd : uint32_t(i + 1);
    }
}

// Gives the level a group shows in the current view, worked out once per view: m_view is raised
// for each one, so a sight stamped with an older number is out of date. A negative level means
// that nothing of the group is drawn.
int FrameBuilder::LevelShown(uint32_t group, const ViewSpace& space) {
    GroupSight& sight = m_groupSights[group];
    if (sight.view == m_view) return sight.level;
    const LODGroup& lod = *m_scene.lodGroups[group];
    const Transform& t = *lod.transform();
    // Place and size come from the matrix and scale, so they are kept across views and frames
    // until the transform's version moves. The largest axis of the scale counts, so a stretched
    // object is judged by its longest side.
    if (!sight.placed || sight.version != t.version()) {
        sight.placed = true;
        sight.version = t.version();
        sight.at = glm::vec3(t.localToWorldMatrix() * glm::vec4(lod.localReferencePoint(), 1.0f));
        const glm::vec3 scale = glm::abs(t.lossyScale());
        sight.size = lod.size() * std::max({scale.x, scale.y, scale.z});
    }
    // Its share of the view's height at its depth; at or behind the eye, the finest.
    const float depth = space.orthographic ? 1.0f : space.Depth(sight.at);
    const float height = space.ExtentAt(depth).y;
    sight.view = m_view;
    // A group of size 2 where the view is 20 high fills 0.1 of it, and that share picks the level.
    // The check on the depth also keeps a zero or negative height out of the division.
    sight.level = depth > 0.0f && height > 0.0f ? lod.LevelAt(sight.size / height) : 0;
    return sight.level;
}

// An effect's reach may change without a move: its section's box is made again after a move
// and every kSectionRecheck frames besides, staggered, and is looked at with room to spare.
template <class AddBox>
void FrameBuilder::RefreshEffects(std::vector<Section>& sections, std::vector<Track>& tracks, AddBox addBox) {
    for (size_t k = 0; k < sections.size(); ++k) {
        Section& section = sections[k];
        // Adding the section's index spreads the rechecks: sections next to each other fall due on
        // different scans, so their cost doesn't land in one frame.
        const bool due = (m_scans + int(k)) % kSectionRecheck == 0;
        if (!due && !section.Moved()) continue;
        bool changed = section.stale || due;
        for (uint32_t i = section.first; i < section.end; ++i) {
            Track& t = tracks[i];
            // The loop runs to the end even after a change is found, because every track must take
            // its new version; a skipped one would make the box be built again next time.
            if (t.version != t.transform->version()) {
                t.version = t.transform->version();
                changed = true;
            }
        }
        if (changed) {
            section.box = Extent{};
            for (uint32_t i = section.first; i < section.end; ++i) addBox(i, section.box);
        }
        section.Settle();
    }
}

// Walks an object and its children depth first, adding enabled components to the scene's lists. An
// inactive object ends the walk for everything below it. The canvas is passed by value, so it
// holds for the object's later components and its children, but not for its siblings.
void FrameBuilder::Visit(GameObject& object, const UI::Canvas* canvas) {
    if (!object.activeInHierarchy()) return;
    Transform* transform = object.transform();
    MeshFilter* filter = nullptr;
    const size_t firstMesh = m_scene.meshes.size();
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c || c->IsDestroying()) continue;
        const Kind kind = Classify(*c);
        if (kind == Kind::None) continue;
        if (kind == Kind::MeshFilter) {
            // The first filter wins and its enabled flag is not asked. It is only noted here,
            // since it may come after the renderer in the component list; the loop further down
            // gives it to the object's renderers.
            if (!filter) filter = static_cast<MeshFilter*>(c);
            continue;
        }
        if (!c->enabled()) continue;
        switch (kind) {
        case Kind::MeshRenderer: m_scene.meshes.push_back({static_cast<MeshRenderer*>(c), nullptr, Bounds(), transform}); break;
        case Kind::Particles: {
            auto* ps = static_cast<ParticleSystem*>(c);
            if (canvas) {
                // Particles under a canvas get no track or section: they are not culled by any
                // view and are drawn in the overlay between the canvases' batches.
                m_scene.uiParticles.push_back({ps, canvas});
            } else {
                m_scene.particles.push_back(ps);
                // The complement of a number never equals it, so the stored version is certain to
                // differ and the first refresh treats the effect as moved.
                m_particleTracks.push_back({transform, ~transform->version()});
            }
            break;
        }
        case Kind::Canvas: canvas = static_cast<const UI::Canvas*>(c); break;
        case Kind::Label:
            m_scene.labels.push_back(static_cast<TextLabel3D*>(c));
            m_labelTracks.push_back({transform, ~transform->version()});
            break;
        case Kind::Shadow:
            m_scene.shadows.push_back(static_cast<BlobShadow*>(c));
            m_shadowTracks.push_back({transform, ~transform->version()});
            break;
        case Kind::Light:
            // The first enabled light in the order of the walk becomes the sun; any further ones
            // are passed over.
            if (!m_scene.sun) m_scene.sun = static_cast<Light*>(c);
            break;
        case Kind::LODGroup: m_scene.lodGroups.push_back(static_cast<LODGroup*>(c)); break;
        default: break;
        }
    }
    for (size_t i = firstMesh; i < m_scene.meshes.size(); ++i) {
        m_scene.meshes[i].filter = filter;
        m_scene.meshes[i].version = ~transform->version();
    }
    for (Transform* child : transform->children())
        if (child && child->gameObject()) Visit(*child->gameObject(), canvas);
}

// Fills in the sun, the ambient light and the fog. It reads frame.sky, so Begin has to set that
// first, and the sun that the last Scan found.
void FrameBuilder::LightScene(RenderFrame& frame) const {
    SceneLighting& l = frame.lighting;
    // A sun of intensity 1 with the sky's light just reaches white on faces turned to it,
    // leaving the others visibly shaded.
    constexpr float kSun = 0.8f;
    if (const Light* sun = m_scene.sun) {
        // The stored direction points toward the sun, against the way its light travels; the
        // fallback direction points upward for the same reason.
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
    // The constant part keeps faces from going black under a dark sky. With a white sky softening
    // changes nothing, and the light is 0.45 + 0.1 = 0.55 from above and 0.3 + 0.05 = 0.35 from
    // below.
    l.ambientTop = soften(glm::mix(horizon, top, 0.5f)) * 0.45f + glm::vec3(0.1f);
    l.ambientBottom = soften(horizon) * 0.3f + glm::vec3(0.05f);
    l.fog = RenderSettings::fog();
    l.fogColor = Rgb(RenderSettings::fogColor());
    l.fogDensity = l.fog ? RenderSettings::fogDensity() : 0.0f;
}

// Starts a frame: empties it, finds the sky state, then lights the scene from it. The counters and
// sights are reset here too, so they add up over the views of one frame. Call it before the first
// AddView.
void FrameBuilder::Begin(RenderFrame& frame, int width, int height) {
    frame.Clear();
    frame.width = width;
    frame.height = height;
    if (++m_frames % 600 == 0) m_materials.Sweep();
    const MaterialPtr& sky = RenderSettings::skybox();
    // A skybox material with another kind of shader leaves frame.sky null. LightScene then uses
    // that material's plain colour, and AddView draws no sky.
    if (sky && MaterialState::PipelineOf(sky->shader()) == Pipeline::Sky) frame.sky = &m_materials.Get(sky);
    LightScene(frame);
    m_frameMeshes = m_frameCulled = 0;
    m_sights.clear();
}

// Opens a quad command at the present end of the quads, so its vertices must be appended after
// this call and with no other command's in between. The reference points into the command list and
// is lost as soon as another command is added. AddToBatch sets the first quad again later.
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
    if (!frame.quality.shadows) return;
    // One command serves all the shadows of a view and is made by the first that is really drawn,
    // so a view without shadows adds none. The pointer stays good because nothing else adds
    // commands during the loop.
    DrawCommand* cmd = nullptr;
    const float near = Reach(view) + kFarMargin;
    for (const Section& section : m_shadowSections) {
        if (!section.box.Within(view.position, near)) continue;
        for (uint32_t i = section.first; i < section.end; ++i) EmitShadow(frame, view, *m_scene.shadows[i], cmd);
    }
}

void FrameBuilder::EmitShadow(RenderFrame& frame, const RenderView& view, const BlobShadow& s, DrawCommand*& cmd) {
    // Masking with 31 keeps the shift inside 32 bits for any layer number; a shift by 32 or more
    // would be undefined.
    if (!(view.cullingMask & (1u << (s.gameObject()->layer() & 31)))) return;
    if (s.opacity <= 0.0f) return;
    const Transform& t = *s.transform();
    const glm::vec3 up = glm::normalize(t.up());
    // The axes are normalised first, so the blob keeps its size in world units whatever the
    // object's scale, and half of it goes to either side of the centre.
    const glm::vec3 right = glm::normalize(t.right()) * (s.size.x * 0.5f);
    const glm::vec3 forward = glm::normalize(t.forward()) * (s.size.y * 0.5f);
    const glm::vec3 c = t.position() + up * s.lift;
    if (!cmd) {
        cmd = &QuadCommand(frame, Pipeline::Quad, Blend::Alpha, {BuiltinTextures::Blob(), nullptr, nullptr}, 0.0f);
        cmd->polygonOffset = true;
    }
    const uint32_t color = PackColor({0.0f, 0.0f, 0.02f, std::min(s.opacity, 1.0f)});
    PushQuad(frame.quads, c - right - forward, c + right - forward, c + right + forward, c - right + forward,
             {0, 0, 1, 1}, color);
    ++cmd->quadCount;
}

// Draws one system in the overlay, facing along the given axes, at full detail and without depth
// test or fog. Its quads go straight into the frame, unlike those of a 3D view, which wait in the
// batch buffer.
void FrameBuilder::EmitParticles(RenderFrame& frame, const ParticleSystem& system, const MaterialState* material,
                                 const glm::vec3& right, const glm::vec3& up) {
    if (system.particleCount() == 0) return;
    const Blend blend = material ? material->blend : Blend::Alpha;
    const TextureRef texture = ParticleTexture(material);
    DrawCommand* cmd = nullptr;
    // The comparison with the pass's first command keeps these quads from joining a command of an
    // earlier pass, which is drawn with another projection.
    if (frame.commands.size() > m_passFirst) { // join the pass's last batch when it matches
        DrawCommand& last = frame.commands.back();
        // A draw covers one unbroken range, so the last command may grow only if its quads end
        // exactly where the new ones begin. The other conditions make sure that it has the same
        // texture, blend and depth setting and no clipping.
        if (last.kind == DrawKind::Quads && last.pipeline == Pipeline::Quad && last.blend == blend &&
            last.texture == texture && !last.polygonOffset && !last.scissor && !last.depthTest &&
            last.firstQuad + last.quadCount == frame.quadCount())
            cmd = &last;
    }
    if (!cmd) {
        cmd = &QuadCommand(frame, Pipeline::Quad, blend, texture, 0.0f);
        cmd->depthTest = false;
        cmd->fog = false;
    }
    Extent box;
    cmd->quadCount += WriteParticles(frame.quads, system, material, right, up, 1.0f, true, box);
}

TextureRef FrameBuilder::ParticleTexture(const MaterialState* material) {
    return {material && material->mainTexture ? material->mainTexture : BuiltinTextures::SoftDot(), nullptr, nullptr};
}

// Writes a quad for each particle drawn, widens the box around them and returns how many there
// were. The output is sized once and filled in place, as this loop may run over thousands of
// particles. The box is left untouched when there are none.
uint32_t FrameBuilder::WriteParticles(std::vector<QuadVertex>& out, const ParticleSystem& system,
                                      const MaterialState* material, const glm::vec3& right, const glm::vec3& up,
                                      float detail, bool overlay, Extent& box) {
    const auto particles = system.particles();
    // Size follows the x scale alone, so a system stretched unevenly still has square particles.
    const float scale = std::abs(system.transform()->lossyScale().x);
    const glm::vec4 tint = material ? material->color : glm::vec4(1.0f);
    // With less detail, every second (or fourth...) particle is drawn.
    const size_t stride = size_t(std::lround(1.0f / std::clamp(detail, 0.01f, 1.0f)));
    // Where the system's particles are, as ParticleSystem::WorldPosition puts them.
    const bool local = system.main.simulationSpace != ParticleSimulationSpace::World;
    const glm::mat4& toWorld = system.transform()->localToWorldMatrix();
    // Rounded up to match the loop: 10 particles at detail 0.3 give stride 3 and a count of 12 / 3
    // = 4, for indices 0, 3, 6 and 9. One too few would let the loop write past the end, one too
    // many would leave blank quads.
    const size_t count = (particles.size() + stride - 1) / stride;
    const size_t first = out.size();
    out.resize(first + 4 * count);
    QuadVertex* v = out.data() + first;
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    float largest = 0.0f;
    for (size_t i = 0; i < particles.size(); i += stride, v += 4) {
        const Particle& p = particles[i];
        glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        // The interface is flat: a particle that has moved off its plane (a sphere's burst)
        // is drawn where it is across the screen, not cut away by the overlay's depth range.
        if (overlay) c.z = 0.0f;
        const float h = p.size * scale * 0.5f;
        const glm::vec3 r = right * h, u = up * h;
        const uint32_t color = PackColor(p.color.rgba() * tint);
        v[0] = {c - r - u, {0.0f, 0.0f}, color, 0, glm::vec2(0.0f)};
        v[1] = {c + r - u, {1.0f, 0.0f}, color, 0, glm::vec2(0.0f)};
        v[2] = {c + r + u, {1.0f, 1.0f}, color, 0, glm::vec2(0.0f)};
        v[3] = {c - r + u, {0.0f, 1.0f}, color, 0, glm::vec2(0.0f)};
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        largest = std::max(largest, h);
    }
    if (count > 0) { // the corners lie within this of the centres, whatever way right and up point
        box.Add(lo, largest * 1.415f);
        box.Add(hi, largest * 1.415f);
    }
    return uint32_t(count);
}

// The share of its size a label is drawn at, so it keeps within its bounds in this view.
float FrameBuilder::LabelFit(const TextLabel3D& label, const TextLayoutResult& layout, const ViewSpace& space,
                             float depth) {
    float fit = 1.0f;
    // The limits work one after another and can only shrink the label. With width 10 and a limit
    // of 5 the share is 0.5; if the view then leaves room for 4, the 5 units still do not fit and
    // it drops to 0.4. The second limit is left out at or behind the eye, where the view has no
    // extent.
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

// Writes one quad per glyph, with its outline packed beside the colour, and returns the count. The
// font must not be null or empty, which EmitTransparent checks before calling.
uint32_t FrameBuilder::WriteLabel(std::vector<QuadVertex>& out, const TextLabel3D& label, const ViewSpace& space,
                                  float distance, Extent& box) {
    const auto& font = label.font();
    const TextLayoutResult& layout = label.layout();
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
    // The outline is turned from em into the atlas's distance units: 0.1 em with an em size of 32
    // and a range of 4 gives 0.8. The width was first held to what the font allows, since the
    // distances stored around a glyph end there.
    const float reach = atlas.distanceRange > 0.0f ? width * atlas.emSize / atlas.distanceRange : 0.0f;
    const uint32_t color = PackColor(label.color().rgba());
    const uint32_t outline = PackColor(label.outlineColor().rgba());
    const glm::vec2 params(reach > 0.0f ? reach : 0.0f, 0.0f);
    // A corner is m * (x * fit, y * fit, 0, 1), summed in the same order: the products with
    // each edge's x and y made once per glyph.
    const glm::vec3 ax(m[0]), ay(m[1]), origin(m[3]);
    for (const GlyphQuad& q : layout.quads) {
        const glm::vec3 x0 = ax * (q.x0 * fit), x1 = ax * (q.x1 * fit);
        const glm::vec3 y0 = ay * (q.y0 * fit), y1 = ay * (q.y1 * fit);
        const glm::vec3 a = x0 + y0 + origin, b = x1 + y0 + origin, c = x1 + y1 + origin, d = x0 + y1 + origin;
        PushQuad(out, a, b, c, d, {q.u0, q.v0, q.u1, q.v1}, color, outline, params);
        // The box is made from the very corners drawn, so it is tight. A loose one would touch
        // more neighbours on screen and stop labels from sharing a batch.
        box.Add(a, 0.0f);
        box.Add(b, 0.0f);
        box.Add(c, 0.0f);
        box.Add(d, 0.0f);
    }
    return uint32_t(layout.quads.size());
}

float FrameBuilder::Reach(const RenderView& view) {
    // An orthographic view is not cut at the fog's end and reaches to its own far plane.
    return view.orthographic ? view.farClip : std::min(view.farClip, RenderSettings::fogEnd());
}

// Adds one pass, in the order opaque meshes, sky, shadows, then transparent things. The steps
// share m_transparent and m_farthest, which are reset here; opaque collection already adds to
// both, so the reset must come before it.
void FrameBuilder::AddView(RenderFrame& frame, const RenderView& view) {
    ViewPass& pass = BeginPass(frame, view);
    const glm::mat4 cameraToWorld = glm::inverse(view.view);
    // Half the view's size read back from the projection: per unit of depth in perspective, in
    // world units when orthographic. A zero term gives 0 instead of a division by zero.
    const glm::vec2 halfExtent(view.projection[0][0] != 0.0f ? 1.0f / std::abs(view.projection[0][0]) : 0.0f,
                               view.projection[1][1] != 0.0f ? 1.0f / std::abs(view.projection[1][1]) : 0.0f);
    const float reach = Reach(view);
    const ViewSpace space{view.cullingMask,
                          view.position,
                          glm::normalize(view.forward),
                          glm::normalize(glm::vec3(cameraToWorld[0])),
                          glm::normalize(glm::vec3(cameraToWorld[1])),
                          halfExtent,
                          view.orthographic,
                          reach,
                          ProjectionTo(view, reach) * view.view,
                          2.0f / glm::vec2(std::max(pass.viewport.z, 1), std::max(pass.viewport.w, 1))};
    m_transparent.clear();
    m_farthest = 0.0f;
    // A new number makes the levels cached for the last view out of date, so it has to change
    // before any mesh is looked at.
    ++m_view;
    AddOpaqueMeshes(frame, space);
    if (view.clear == ViewClear::Sky && frame.sky) AddSky(frame);
    EmitShadows(frame, view);
    CollectEffects(space);
    EmitTransparent(frame, space);
    // The far plane comes in to the fog's end, or to the end of what is drawn when that
    // reaches further (a sea cut at the fog's end would show the sky where it was).
    pass.viewProjection = ProjectionTo(view, std::max(reach, m_farthest)) * view.view;
    pass.commandCount = frame.commands.size() - pass.firstCommand;

    const float pixels = float(std::max(pass.viewport.w, 1));
    Sight& sight = m_sights.emplace_back(Sight{view.cullingMask, view.position, reach, 0.0f, 0.0f});
    // The world size of one pixel, fixed in an orthographic view and growing with distance in
    // perspective. At 60 degrees and 1080 pixels it is 2 * 0.577 / 1080, about 0.00107 per unit,
    // so about 0.107 at a distance of 100.
    if (view.orthographic) sight.pixel = 2.0f * view.orthographicSize / pixels;
    else sight.pixelPerUnit = 2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f) / pixels;
}

bool FrameBuilder::Sight::Sees(const glm::vec3& point, float radius, float detail) const {
    // Distance is taken to the near side of the effect's sphere and is 0 inside it. Where a pixel
    // covers 0.107 units, the largest particle must be at least about 0.053 to count.
    const float distance = std::max(glm::length(point - eye) - radius, 0.0f);
    return distance <= reach && detail >= kSmallestSeen * (pixel + pixelPerUnit * distance);
}

// Tells the particle systems which of them some view of this frame can make out. It relies on the
// sights added by AddView since Begin, so calling it earlier would mark only the interface's
// systems. One view is enough to mark a system, and the direction a view looks in is not
// considered.
void FrameBuilder::MarkSeenEffects() {
    for (const Section& section : m_particleSections) {
        bool near = false;
        for (const Sight& sight : m_sights) near = near || section.box.Within(sight.eye, sight.reach + kFarMargin);
        if (!near) continue;
        for (uint32_t i = section.first; i < section.end; ++i) {
            ParticleSystem* ps = m_scene.particles[i];
            const uint32_t layer = 1u << (ps->gameObject()->layer() & 31);
            const glm::vec3 at = ps->transform()->position();
            const float reach = ps->reach(), detail = ps->largestParticle();
            for (const Sight& sight : m_sights)
                if ((sight.cullingMask & layer) && sight.Sees(at, reach, detail)) {
                    ps->MarkSeen();
                    break;
                }
        }
    }
    for (const UiParticles& u : m_scene.uiParticles) u.system->MarkSeen();
    ParticleSystem::LookedAt(Time::frameCount());
}

// Adds a pass and works out its target and viewport. The reference returned stays good only until
// the next pass is added, and AddView uses it to its end.
ViewPass& FrameBuilder::BeginPass(RenderFrame& frame, const RenderView& view) {
    ViewPass& pass = frame.passes.emplace_back();
    pass.view = view;
    pass.viewProjection = view.projection * view.view;
    const bool toTexture = view.target != nullptr;
    pass.targetWidth = toTexture ? std::max(view.target->width, 1) : frame.width;
    pass.targetHeight = toTexture ? std::max(view.target->height, 1) : frame.height;
    // The view's rectangle is given in shares of the target: x 0.5 on a target 1920 wide starts at
    // pixel 960. Sizes of render targets are held to at least 1 above; a viewport may still round
    // to 0, which AddView guards against where it divides.
    pass.viewport = {int(std::lround(view.viewport.x * pass.targetWidth)),
                     int(std::lround(view.viewport.y * pass.targetHeight)),
                     int(std::lround(view.viewport.z * pass.targetWidth)),
                     int(std::lround(view.viewport.w * pass.targetHeight))};
    pass.clearDepth = view.clear != ViewClear::Nothing;
    // Kept in a member as well, so EmitParticles can tell where this pass's commands begin.
    pass.firstCommand = m_passFirst = frame.commands.size();
    return pass;
}

// Opaque meshes in state order; transparent ones wait for the back-to-front pass.
void FrameBuilder::AddOpaqueMeshes(RenderFrame& frame, const ViewSpace& space) {
    m_opaque.clear();
    const float reachSquared = space.reach * space.reach;
    for (const Section& section : m_meshSections) {
        // A section beyond the reach or out of the frustum is passed over at one test; one
        // wholly within both needs no test of its meshes.
        const Bounds box = Bounds::FromMinMax(section.box.min, section.box.max);
        // The distance is tested first: an empty section is infinitely far, so its upside-down box
        // never reaches the frustum test.
        if (section.box.DistanceSquared(space.eye) > reachSquared || !space.frustum.Visible(box)) continue;
        // From the eye to the farthest corner of the box. If even that lies within the reach, no
        // mesh of the section can be beyond it.
        const glm::vec3 farthest = glm::abs(space.eye - box.center) + box.extents;
        const bool inside = glm::dot(farthest, farthest) <= reachSquared && space.frustum.Contains(box);
        for (uint32_t i = section.first; i < section.end; ++i) {
            MeshItem& item = m_scene.meshes[i];
            if (item.lodGroup != kNoGroup) { // only the level its group shows: the others' run passed over
                const GroupSight& sight = m_groupSights[item.lodGroup];
                const int level = sight.view == m_view ? sight.level : LevelShown(item.lodGroup, space);
                if (level < 0 || !((item.lodLevels >> level) & 1u)) {
                    // A run of meshes may go on into the next section, which has its own
                    // visibility test, so the jump stops at this section's end. From item 10 with
                    // the run ending at 14 and the section at 12, i becomes 11 and the loop's step
                    // takes it to 12.
                    const uint32_t end = std::min(item.lodRunEnd, section.end);
                    // Meshes count as culled only when their whole group is hidden. Those of a
                    // level that another level stands in for are not counted.
                    if (level < 0) m_frameCulled += int(end - i);
                    i = end - 1;
                    continue;
                }
            }
            AddOpaqueMesh(item, space, inside ? -1.0f : reachSquared);
        }
    }
    // Has to wait until the sections are done, as Resolve may have changed keys and made the ranks
    // out of date on the way.
    SortOpaque();
    // Runs of one mesh in one material are one draw of their instances.
    for (size_t i = 0; i < m_opaqueOrder.size();) {
        // An order entry holds the draw's index in its low bits; the mask is set by SortOpaque to
        // suit the form it chose.
        const Opaque& first = m_opaque[m_opaqueOrder[i] & m_opaqueMask];
        const MeshPtr& mesh = first.item->filter->sharedMesh();
        DrawCommand& cmd = frame.commands.emplace_back();
        cmd.kind = DrawKind::Mesh;
        cmd.pipeline = first.material->pipeline;
        cmd.cull = first.material->cull;
        cmd.mesh = mesh;
        cmd.material = first.material;
        cmd.distance = first.distance;
        cmd.sortKey = first.state;
        cmd.firstInstance = uint32_t(frame.instances.size());
        for (; i < m_opaqueOrder.size(); ++i) {
            const Opaque& o = m_opaque[m_opaqueOrder[i] & m_opaqueMask];
            // The first draw of a run always matches itself, so the outer loop moves on by at
            // least one. Comparing the objects also splits draws whose sort keys happen to agree.
            if (o.material != first.material || o.item->filter->sharedMesh().get() != mesh.get()) break;
            frame.instances.push_back(*o.model);
        }
        cmd.instanceCount = uint32_t(frame.instances.size()) - cmd.firstInstance;
    }
}

// `reachSquared` below 0: the mesh is known to be in view.
void FrameBuilder::AddOpaqueMesh(MeshItem& item, const ViewSpace& space, float reachSquared) {
    // Checks go from cheap to dear: filter, layer, mesh, then the box. An empty mesh is dropped
    // before the counters and so appears neither as drawn nor as culled.
    const MeshRenderer& r = *item.renderer;
    if (!item.filter || !space.Shows(r.gameObject())) return;
    const Mesh* mesh = item.filter->sharedMesh().get();
    if (!mesh || mesh->triangleCount() == 0) return;
    const Bounds& world = item.world;
    if (reachSquared >= 0.0f && (DistanceSquaredToBox(space.eye, world) > reachSquared || !space.frustum.Visible(world))) {
        ++m_frameCulled;
        return;
    }
    ++m_frameMeshes;
    const float depth = space.Depth(world.center);
    // The extents projected on the view direction give the depth of the box's farthest corner,
    // which AddView needs for the far plane.
    m_farthest = std::max(m_farthest, depth + glm::dot(world.extents, glm::abs(space.ahead)));
    Resolve(item, mesh);
    const MaterialState& material = *item.material;
    if (material.pipeline == Pipeline::Sky) return;
    const glm::mat4& model = item.transform->localToWorldMatrix();
    // Meshes with a quad material are treated as transparent even if it says otherwise. They are
    // stored with a copy of the matrix, while opaque draws only point to it and must be used
    // before anything moves.
    if (material.transparent() || material.pipeline == Pipeline::Quad) {
        m_transparent.push_back({Pending::Type::Mesh, &r, &material, model, item.filter->sharedMesh(), depth,
                                 uint32_t(m_transparent.size()), r.sortingOrder()});
        return;
    }
    m_opaque.push_back({item.state, depth, &item, &material, &model});
}

// The state of the renderer's material, looked up again only when the material is another
// one or changed; a new state ranks the states of all the scene's meshes again.
void FrameBuilder::Resolve(MeshItem& item, const Mesh* mesh) {
    const MaterialPtr& source = item.renderer->sharedMaterial();
    if (!source) {
        // Without a material the cache's state for null is asked for at each call, as there is no
        // id or version to compare, and the key takes material id 0.
        item.material = &m_materials.Get(source);
    } else if (!item.material || item.materialId != source->id() || item.materialVersion != source->version()) {
        item.material = &m_materials.Get(source);
        item.materialId = source->id();
        item.materialVersion = source->version();
    }
    const uint64_t state = OpaqueKey(item.material->pipeline, source ? source->id() : 0, mesh ? mesh->id() : 0);
    if (state != item.state) {
        item.state = state;
        m_ranksStale = true;
    }
}

// Numbers the distinct keys from 0 up in sorted order, so a 64-bit key shrinks to a small rank
// that fits beside a distance and an index. The new epoch makes the ranks stored in the items out
// of date without visiting them.
void FrameBuilder::RankStates() {
    m_ranksStale = false;
    ++m_rankEpoch;
    m_ranks.clear();
    for (const MeshItem& item : m_scene.meshes) m_ranks.push_back(item.state);
    std::sort(m_ranks.begin(), m_ranks.end());
    m_ranks.erase(std::unique(m_ranks.begin(), m_ranks.end()), m_ranks.end());
}

// By state, then front to back, ties in the scene's order: one integer per draw sorted, the
// state's rank, the distance's bits and the draw's index packed into it.
void FrameBuilder::SortOpaque() {
    m_opaqueOrder.clear();
    // Must come before the size check and the searches, which both read the list of ranks.
    if (m_ranksStale) RankStates();
    if (m_ranks.size() <= kOpaqueRanks && m_opaque.size() <= kOpaqueIndexMask + 1) {
        for (size_t i = 0; i < m_opaque.size(); ++i) {
            const Opaque& o = m_opaque[i];
            MeshItem& item = *o.item;
            // Each item looks up its rank once per ranking; frames in which no material or mesh
            // changes skip the search.
            if (item.rankEpoch != m_rankEpoch) {
                item.rank = uint32_t(std::lower_bound(m_ranks.begin(), m_ranks.end(), item.state) - m_ranks.begin());
                item.rankEpoch = m_rankEpoch;
            }
            // The rank is highest, so state decides first; the distance bits come next and the
            // index last, which makes every key unique and the order settled without a stable
            // sort.
            m_opaqueOrder.push_back((uint64_t(item.rank) << kOpaqueRankShift) |
                                    (uint64_t(OrderedBits(o.distance)) << kOpaqueIndexBits) | uint64_t(i));
        }
        std::sort(m_opaqueOrder.begin(), m_opaqueOrder.end());
        m_opaqueMask = kOpaqueIndexMask;
        return;
    }
    // More states or draws than the packed integer holds.
    m_opaqueMask = ~uint64_t(0);
    for (size_t i = 0; i < m_opaque.size(); ++i) m_opaqueOrder.push_back(i);
    std::sort(m_opaqueOrder.begin(), m_opaqueOrder.end(), [&](uint64_t a, uint64_t b) {
        const Opaque &x = m_opaque[a], &y = m_opaque[b];
        if (x.state != y.state) return x.state < y.state;
        return x.distance != y.distance ? x.distance < y.distance : a < b;
    });
}

// Needs frame.sky, which AddView checks. It comes after the opaque meshes and writes no depth, so
// what is drawn later is not hidden by it.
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
    // Wider than the reach by an effect's spread and the margin for old boxes. The exact test per
    // effect follows, so the extra room costs time but draws nothing more.
    const float near = space.reach + kEffectReach + kFarMargin;
    for (const Section& section : m_particleSections) {
        if (!section.box.Within(space.eye, near)) continue;
        for (uint32_t i = section.first; i < section.end; ++i) {
            const ParticleSystem* ps = m_scene.particles[i];
            if (ps->particleCount() == 0 || !space.Shows(ps->gameObject())) continue;
            if (!space.Reaches(ps->transform()->position())) continue;
            const MaterialState* material = ps->material ? &m_materials.Get(ps->material) : nullptr;
            const float depth = space.Depth(ps->transform()->position());
            // Effects have no exact box yet, so the spread stands in for their extent when the far
            // plane is set.
            m_farthest = std::max(m_farthest, depth + kEffectReach);
            m_transparent.push_back({Pending::Type::Particles, ps, material, glm::mat4(1.0f), nullptr, depth,
                                     uint32_t(m_transparent.size())});
        }
    }
    for (const Section& section : m_labelSections) {
        if (!section.box.Within(space.eye, near)) continue;
        for (uint32_t i = section.first; i < section.end; ++i) {
            const TextLabel3D* label = m_scene.labels[i];
            if (!space.Shows(label->gameObject()) || label->text().empty()) continue;
            if (!space.Reaches(label->transform()->position())) continue;
            const float depth = space.Depth(label->transform()->position());
            m_farthest = std::max(m_farthest, depth + kEffectReach);
            m_transparent.push_back({Pending::Type::Label, label, nullptr, glm::mat4(1.0f), nullptr, depth,
                                     uint32_t(m_transparent.size()), label->sortingOrder()});
        }
    }
}

void FrameBuilder::EmitTransparent(RenderFrame& frame, const ViewSpace& space) {
    // By sorting order, then back to front, ties in the order found: integers sorted, the
    // sorting order, the distance's bits turned round and the index packed into each.
    m_transparentOrder.clear();
    // The index gets 16 bits and so does the sorting order; a single value outside its range sends
    // the whole list to the slower comparison below, which gives the same order.
    bool packs = m_transparent.size() <= 0xFFFF;
    for (const Pending& p : m_transparent) packs = packs && p.sortingOrder >= INT16_MIN && p.sortingOrder <= INT16_MAX;
    if (packs) {
        // The sorting order is shifted to be unsigned: -32768 becomes 0, 0 becomes 32768 and 32767
        // becomes 65535. Inverting the distance bits makes the farthest the smallest, so an
        // ascending sort draws it first.
        for (const Pending& p : m_transparent)
            m_transparentOrder.push_back((uint64_t(uint16_t(p.sortingOrder - INT16_MIN)) << 48) |
                                         (uint64_t(~OrderedBits(p.distance)) << 16) | p.order);
        std::sort(m_transparentOrder.begin(), m_transparentOrder.end());
    } else {
        for (const Pending& p : m_transparent) m_transparentOrder.push_back(p.order);
        std::sort(m_transparentOrder.begin(), m_transparentOrder.end(), [&](uint64_t x, uint64_t y) {
            const Pending &a = m_transparent[x], &b = m_transparent[y];
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
        });
    }
    m_batches.clear();
    m_batchItems.clear();
    m_batchQuads.clear();
    for (const uint64_t key : m_transparentOrder) {
        const Pending& p = m_transparent[packs ? key & 0xFFFF : key];
        Extent box;
        switch (p.type) {
        case Pending::Type::Mesh: {
            DrawCommand& cmd = frame.commands.emplace_back();
            cmd.kind = DrawKind::Mesh;
            // The quad pipeline takes quads, not meshes, so a mesh with such a material is drawn
            // unlit. An opaque blend becomes alpha in the same way, as this pass draws with depth
            // writes off.
            cmd.pipeline = p.material->pipeline == Pipeline::Quad ? Pipeline::Unlit : p.material->pipeline;
            cmd.blend = p.material->blend == Blend::Opaque ? Blend::Alpha : p.material->blend;
            cmd.depthWrite = false;
            cmd.cull = p.material->cull;
            cmd.mesh = p.mesh;
            cmd.firstInstance = uint32_t(frame.instances.size());
            cmd.instanceCount = 1;
            frame.instances.push_back(p.model);
            cmd.material = p.material;
            cmd.distance = p.distance;
            box.Add(p.mesh->bounds().Transformed(p.model));
            // The mesh enters the list of batches with no items. Nothing can join it, but its
            // rectangle stops later quads from slipping in front of it in the order.
            m_batches.push_back({uint32_t(frame.commands.size() - 1), space.ScreenRect(box), kNoItem, kNoItem});
            break;
        }
        case Pending::Type::Particles: {
            const auto& system = *static_cast<const ParticleSystem*>(p.item);
            // Quads are written to a side buffer first: a batch may still gain items after others
            // have started, and its range in the frame has to be unbroken.
            const uint32_t first = uint32_t(m_batchQuads.size() / 4);
            const uint32_t count = WriteParticles(m_batchQuads, system, p.material, space.right, space.up,
                                                  frame.quality.particleDetail, false, box);
            const Blend blend = p.material ? p.material->blend : Blend::Alpha;
            if (count > 0) AddToBatch(frame, space, Pipeline::Quad, blend, ParticleTexture(p.material), p.distance, box, first, count);
            break;
        }
        case Pending::Type::Label: {
            const auto& label = *static_cast<const TextLabel3D*>(p.item);
            const auto& font = label.font();
            // Nothing is written for a label without a usable font or glyphs, so no batch is
            // opened for it.
            if (!font || font->empty() || label.layout().quads.empty()) break;
            const uint32_t first = uint32_t(m_batchQuads.size() / 4);
            const uint32_t count = WriteLabel(m_batchQuads, label, space, p.distance, box);
            AddToBatch(frame, space, Pipeline::QuadSdf, Blend::Alpha, {nullptr, font, nullptr}, p.distance, box, first, count);
            break;
        }
        }
    }
    // Each batch's quads together, its items in the order they came.
    for (const TransparentBatch& b : m_batches) {
        if (b.first == kNoItem) continue;
        DrawCommand& cmd = frame.commands[b.command];
        // The start given when the command was opened is replaced here, since the frame's quads
        // are only now being added. Mesh entries were skipped, so their commands keep their
        // instances.
        cmd.firstQuad = uint32_t(frame.quadCount());
        for (uint32_t i = b.first; i != kNoItem; i = m_batchItems[i].next) {
            const BatchItem& item = m_batchItems[i];
            const auto from = m_batchQuads.begin() + ptrdiff_t(item.firstQuad) * 4;
            frame.quads.insert(frame.quads.end(), from, from + ptrdiff_t(item.quadCount) * 4);
            cmd.quadCount += item.quadCount;
        }
    }
}

// Quads join the latest batch of their kind when nothing drawn after it shares a pixel with
// them: drawn earlier, they cover and are covered by the same things as in back-to-front order.
void FrameBuilder::AddToBatch(RenderFrame& frame, const ViewSpace& space, Pipeline pipeline, Blend blend,
                              const TextureRef& texture, float distance, const Extent& box, uint32_t firstQuad,
                              uint32_t quadCount) {
    const glm::vec4 rect = space.ScreenRect(box);
    const uint32_t item = uint32_t(m_batchItems.size());
    m_batchItems.push_back({firstQuad, quadCount, kNoItem});
    // The search back is limited, so a view with many batches does not compare every effect with
    // all of them.
    const size_t last = std::min(m_batches.size(), kBatchLookBack);
    for (size_t k = m_batches.size(), seen = 0; k-- > 0 && seen < last; ++seen) {
        TransparentBatch& b = m_batches[k];
        const DrawCommand& cmd = frame.commands[b.command];
        // Matching is tried before the overlap test. Overlapping the batch itself is fine, because
        // the new quads go to its end and are still drawn after those they cover. If smoke is
        // followed by glass elsewhere on screen and more smoke, the second smoke joins the first;
        // were the glass to touch it, the search would stop there.
        if (b.first != kNoItem && cmd.pipeline == pipeline && cmd.blend == blend && cmd.texture == texture) {
            // Items form a chain through their indices, so a batch can grow without moving the
            // quads already written.
            m_batchItems[b.last].next = item;
            b.last = item;
            // The rectangle must grow with the batch, or a later effect could be moved ahead of
            // quads it overlaps.
            b.rect = glm::vec4(glm::min(glm::vec2(b.rect), glm::vec2(rect)), glm::max(glm::vec2(b.rect.z, b.rect.w), glm::vec2(rect.z, rect.w)));
            return;
        }
        if (!Apart(b.rect, rect, space.pixel)) break;
    }
    QuadCommand(frame, pipeline, blend, texture, distance);
    m_batches.push_back({uint32_t(frame.commands.size() - 1), rect, item, item});
}

// What a box covers on screen, or more; all of it when some of the box is not ahead of the eye.
glm::vec4 FrameBuilder::ViewSpace::ScreenRect(const Extent& box) const {
    constexpr float kAll = std::numeric_limits<float>::infinity();
    // The box's corners in clip space lie within the centre's image and this reach of it.
    const glm::vec3 centre = (box.min + box.max) * 0.5f, half = (box.max - box.min) * 0.5f;
    const glm::vec4 at = toScreen * glm::vec4(centre, 1.0f);
    // Taking the absolute value of each column gives the most any corner can differ from the
    // centre, without transforming all eight.
    const glm::vec4 reach = glm::abs(toScreen[0]) * half.x + glm::abs(toScreen[1]) * half.y + glm::abs(toScreen[2]) * half.z;
    const glm::vec4 lo = at - reach, hi = at + reach;
    // A w at or below zero would flip or blow up the division, so a box that reaches so near is
    // taken to cover the whole screen. It then blocks reordering, which is slower but keeps the
    // order right.
    if (!(lo.w > 1e-4f)) return {-kAll, -kAll, kAll, kAll};
    // Which w gives the outermost edge depends on the sign: with w from 1 to 4, a low x of -2
    // gives -2 and -0.5, while a low x of 2 gives 2 and 0.5. Both are tried and the wider one is
    // kept.
    return {std::min(lo.x / lo.w, lo.x / hi.w), std::min(lo.y / lo.w, lo.y / hi.w), std::max(hi.x / lo.w, hi.x / hi.w),
            std::max(hi.y / lo.w, hi.y / hi.w)};
}

bool FrameBuilder::ViewSpace::Shows(const GameObject* object) const {
    return (cullingMask & (1u << (object->layer() & 31))) != 0;
}

bool FrameBuilder::ViewSpace::Reaches(const glm::vec3& point) const {
    // Measured from the object's position, not its contents, so the spread is added to the reach.
    return glm::length(point - eye) <= reach + kEffectReach;
}

// Converts the interface's draw list to the frame's vertex format and keeps the result. AddOverlay
// calls it only for another list or a new version, so a change to the list that does not raise its
// version would not be seen. Quad positions are counted from the cache's own start.
void FrameBuilder::CacheOverlay(const UI::DrawList& list) {
    m_uiList = &list;
    m_uiVersion = list.version();
    m_uiQuads.clear();
    m_uiBatches.clear();
    const auto& quads = list.quads();
    for (const UI::DrawCommand& c : list.commands()) {
        // The sum is made in size_t so that it cannot wrap round where size_t is 64 bits wide; a
        // command naming quads beyond the list is skipped.
        if (c.quadCount == 0 || size_t(c.firstQuad) + c.quadCount > quads.size()) continue;
        UiBatch b{};
        b.pipeline = c.kind == UI::DrawKind::Text ? Pipeline::QuadSdf : Pipeline::Quad;
        if (c.kind == UI::DrawKind::Text) {
            if (!c.font || c.font->empty()) continue;
            b.texture.font = c.font;
        } else if (c.renderTarget) {
            b.texture.target = c.renderTarget;
        } else {
            // A white texture leaves the colour as it is, so plain rectangles use the same
            // pipeline as pictures.
            b.texture.texture = c.texture ? c.texture : BuiltinTextures::White();
        }
        b.scissor = c.clipped;
        if (c.clipped) {
            // Rounded outward so that a partly covered pixel is kept: 10.4 to 20.2 becomes 10 to
            // 21, a width of 11. A reversed rectangle gets size 0.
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
            // An outline of 2 pixels at 40 pixels per em is 0.05 em; with an em size of 32 and a
            // range of 4 it reaches 0.4 distance units.
            const float em = std::min(c.outlineWidth / c.pixelsPerEm, c.font->maxOutlineWidth());
            if (atlas.distanceRange > 0.0f) params.x = em * atlas.emSize / atlas.distanceRange;
            outline = PackColor(c.outlineColor.rgba());
        }
        // Runs that share everything join the previous batch.
        UiBatch* last = m_uiBatches.empty() ? nullptr : &m_uiBatches.back();
        // Only the previous batch is considered, so the interface keeps its painting order. Colour
        // and outline are stored per vertex and need not agree.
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

// Draws the waiting systems whose canvas is at or below the given order and stops at the first
// above it. The position is the caller's, so each call goes on where the last one ended. This
// needs m_uiOrder sorted by canvas order.
void FrameBuilder::EmitUiParticles(RenderFrame& frame, int sortingOrder, size_t& next) {
    for (; next < m_uiOrder.size(); ++next) {
        const UiParticles& u = m_uiOrder[next];
        if (u.canvas->effectiveSortingOrder() > sortingOrder) return;
        const MaterialState* material = u.system->material ? &m_materials.Get(u.system->material) : nullptr;
        EmitParticles(frame, *u.system, material, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

// Adds the last pass: the interface's batches with the canvases' particles between them, in pixels
// with the origin at the lower left. Nothing is added when there is neither. It uses the particles
// found by the last Scan.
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
    // An insertion sort on a copy. It swaps only on a strictly lower order, so systems of equal
    // order stay as the walk found them.
    for (size_t i = 1; i < m_uiOrder.size(); ++i)
        for (size_t j = i; j > 0 && m_uiOrder[j].canvas->effectiveSortingOrder() <
                                        m_uiOrder[j - 1].canvas->effectiveSortingOrder();
             --j)
            std::swap(m_uiOrder[j], m_uiOrder[j - 1]);
    size_t nextParticles = 0;
    // The cached quads go in as one block, and the base turns their positions into the frame's. It
    // is taken before the copy and stays right when particles append more quads behind the block.
    const uint32_t base = uint32_t(frame.quadCount());
    if (list) frame.quads.insert(frame.quads.end(), m_uiQuads.begin(), m_uiQuads.end());
    for (size_t i = 0; list && i < m_uiBatches.size(); ++i) {
        const UiBatch& b = m_uiBatches[i];
        // Particles of lower canvases go first, above what those canvases drew.
        if (nextParticles < m_uiOrder.size() && m_uiOrder[nextParticles].canvas->effectiveSortingOrder() < b.sortingOrder)
            EmitUiParticles(frame, b.sortingOrder - 1, nextParticles);
        // Particles wait until a batch has a higher order than their canvas. With canvases 0 and
        // 1, those of canvas 0 are drawn after its last batch and before the first of canvas 1.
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
    // What is left belongs to canvases at or above the last batch's order, or there was no list at
    // all.
    EmitUiParticles(frame, INT32_MAX, nextParticles);
    pass.commandCount = frame.commands.size() - pass.firstCommand;
}

// Counts what the frame holds, so it is complete only after the views and the overlay have been
// added. The overlay counts as a view too.
RenderStats FrameBuilder::stats(const RenderFrame& frame) const {
    RenderStats s;
    s.views = int(frame.passes.size());
    s.drawCalls = int(frame.commands.size());
    s.meshes = m_frameMeshes;
    s.culled = m_frameCulled;
    s.quads = int(frame.quadCount());
    for (const DrawCommand& c : frame.commands) {
        // Instances count in full: a mesh of 200 triangles drawn 10 times adds 2000, though it is
        // one draw call.
        if (c.kind == DrawKind::Mesh && c.mesh) s.triangles += int(c.mesh->triangleCount() * c.instanceCount);
        else if (c.kind == DrawKind::Quads) s.triangles += int(c.quadCount) * 2;
        else if (c.kind == DrawKind::Sky) s.triangles += 1;
    }
    return s;
}

} // namespace Platform
