#pragma once
#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/mesh/Bounds.h"
#include "platform/render/Frustum.h"
#include "platform/render/MaterialState.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace Platform {

class Engine;
class GameObject;
class Component;
class MeshRenderer;
class MeshFilter;
class LODGroup;
class ParticleSystem;
class TextLabel3D;
class BlobShadow;
struct TextLayoutResult;
class Light;
namespace UI {
class Canvas;
class DrawList;
} // namespace UI

// Turns the scene into a RenderFrame: finds what is drawn (one walk of the hierarchy),
// culls it per view by layer and frustum, orders it (opaque by state, then the sky, the
// shadows, and transparent things back to front) and batches quads. Storage is kept from
// frame to frame, so a steady scene allocates nothing.
class FrameBuilder {
public:
    static constexpr uint32_t kNoGroup = UINT32_MAX;
    // What the walk found, in hierarchy order.
    struct MeshItem {
        MeshRenderer* renderer;
        MeshFilter* filter;
        Bounds world; // of its mesh where it is
        const Transform* transform;
        // What `world` was made from: the transform's version and the mesh.
        uint32_t version = 0;
        const Mesh* mesh = nullptr;
        // The state of the renderer's material, while it is this one at this version.
        const MaterialState* material = nullptr;
        uint32_t materialId = 0;
        uint64_t materialVersion = 0;
        uint64_t state = 0; // what opaque draws are ordered by, and its rank among the scene's
        uint32_t rank = 0, rankEpoch = 0;
        // The levels of detail it belongs to: bits of levels of scene.lodGroups[lodGroup].
        uint32_t lodGroup = kNoGroup, lodLevels = 0;
        uint32_t lodRunEnd = 0; // past the meshes after it of the same group at the same levels
    };
    struct UiParticles {
        ParticleSystem* system;
        const UI::Canvas* canvas;
    };
    struct Scene {
        std::vector<MeshItem> meshes;
        std::vector<ParticleSystem*> particles;
        std::vector<UiParticles> uiParticles; // systems under a canvas: drawn with the interface
        std::vector<TextLabel3D*> labels;
        std::vector<BlobShadow*> shadows;
        std::vector<LODGroup*> lodGroups;
        Light* sun = nullptr;
        void Clear();
    };

    // Finds what the engine's scene draws (active objects only): walked again only when its
    // structure changed (GameObject::structureChanges), otherwise kept, the boxes of what moved
    // made again. The lists are cut into sections of neighbours, each with its box, so a
    // section beyond a view's reach costs one test: what a frame costs follows what is near
    // the views, not the scene's size.
    void Scan(const Engine& engine);
    const Scene& scene() const { return m_scene; }

    // Starts a frame for a screen of this size.
    void Begin(RenderFrame& frame, int width, int height);
    // Adds a camera's pass; `first` clears colour as the view asks, later ones keep it.
    void AddView(RenderFrame& frame, const RenderView& view);
    // Tells the particle systems which of them the views added since Begin could show
    // (within a view's reach, particles at least half a pixel there); the others sleep.
    void MarkSeenEffects();
    // Adds the interface over the screen: the draw list, batched by texture and clip, with
    // the particle systems under canvases on top of their canvas's sort order.
    void AddOverlay(RenderFrame& frame, const UI::DrawList* list);
    // How far a view sees: its far plane, or the fog's end when that comes first.
    static float Reach(const RenderView& view);
    // Stats of the views added since Begin (draw calls are the commands).
    RenderStats stats(const RenderFrame& frame) const;

    MaterialCache& materials() { return m_materials; }

private:
    enum class Kind : uint8_t { None, MeshRenderer, MeshFilter, Particles, Label, Shadow, Light, Canvas, LODGroup };
    struct Pending {
        enum class Type : uint8_t { Mesh, Particles, Label } type;
        const void* item;
        const MaterialState* material;
        glm::mat4 model;
        MeshPtr mesh;
        float distance;
        uint32_t order; // ties keep the scene's order
        int sortingOrder = 0; // before the distance
    };

    // A box around what some things draw.
    struct Extent {
        glm::vec3 min{1e30f}, max{-1e30f};
        void Add(const glm::vec3& centre, float radius);
        void Add(const Bounds& b);
        bool empty() const { return min.x > max.x; }
        float DistanceSquared(const glm::vec3& point) const; // infinite when empty
        bool Within(const glm::vec3& point, float distance) const;
    };
    // What a view's phases share: its culling mask, the camera's place and axes, and how far
    // it sees (its far plane, or the fog's end when that comes first).
    struct ViewSpace {
        uint32_t cullingMask;
        glm::vec3 eye, ahead, right, up;
        // Half the view's width and height: at unit depth (perspective) or in all (orthographic).
        glm::vec2 halfExtent;
        bool orthographic;
        float reach;
        glm::mat4 toScreen; // world to clip space, the far plane at the reach
        glm::vec2 pixel;    // a pixel's size in normalized device coordinates
        Frustum frustum{toScreen};
        glm::vec2 ExtentAt(float depth) const { return 2.0f * halfExtent * (orthographic ? 1.0f : depth); }
        bool Shows(const GameObject* object) const;
        bool Reaches(const glm::vec3& point) const;
        float Depth(const glm::vec3& point) const { return glm::dot(point - eye, ahead); }
        glm::vec4 ScreenRect(const Extent& box) const;
    };

    Kind Classify(const Component& component);
    // Neighbours of one of the scene's lists, items [first, end), and a box around them.
    struct Section {
        uint32_t first, end;
        Extent box;
        bool stale = true; // the box is to be made
        // The nearest transform above them all (null: under different roots), and its
        // versions when the box was made: while they hold, nothing there moved.
        const Transform* anchor = nullptr;
        uint32_t anchorVersion = 0, anchorBelow = 0;
        bool Moved() const;
        void Settle();
    };
    // Where an effect's transform was when its section's box was made.
    struct Track {
        const Transform* transform;
        uint32_t version;
    };
    static constexpr size_t kSectionSize = 16;
    static constexpr int kSectionRecheck = 30;
    void Visit(GameObject& object, const UI::Canvas* canvas);
    template <class TransformOf>
    static void Divide(std::vector<Section>& sections, size_t count, TransformOf transformOf);
    void RefreshMeshes();
    void JoinLevels();
    // The level of detail a group shows in the view being built (-1: none), found once per view.
    int LevelShown(uint32_t group, const ViewSpace& space);
    template <class AddBox>
    void RefreshEffects(std::vector<Section>& sections, std::vector<Track>& tracks, AddBox addBox);
    void LightScene(RenderFrame& frame) const;
    // A view's phases, in order.
    ViewPass& BeginPass(RenderFrame& frame, const RenderView& view);
    void AddOpaqueMeshes(RenderFrame& frame, const ViewSpace& space);
    void AddOpaqueMesh(MeshItem& item, const ViewSpace& space, float reachSquared);
    void Resolve(MeshItem& item, const Mesh* mesh);
    void RankStates();
    void SortOpaque();
    void AddSky(RenderFrame& frame);
    void CollectEffects(const ViewSpace& space);
    void EmitTransparent(RenderFrame& frame, const ViewSpace& space);
    void EmitShadows(RenderFrame& frame, const RenderView& view);
    void EmitShadow(RenderFrame& frame, const RenderView& view, const BlobShadow& shadow, DrawCommand*& cmd);
    // Particles of the interface, joining the last batch when it matches.
    void EmitParticles(RenderFrame& frame, const ParticleSystem& system, const MaterialState* material,
                       const glm::vec3& right, const glm::vec3& up);
    static TextureRef ParticleTexture(const MaterialState* material);
    // Quads of a particle system or a label, how many, and the box they lie in grown to hold them.
    static uint32_t WriteParticles(std::vector<QuadVertex>& out, const ParticleSystem& system,
                                   const MaterialState* material, const glm::vec3& right, const glm::vec3& up,
                                   float detail, bool overlay, Extent& box);
    static uint32_t WriteLabel(std::vector<QuadVertex>& out, const TextLabel3D& label, const ViewSpace& space,
                               float distance, Extent& box);
    void AddToBatch(RenderFrame& frame, const ViewSpace& space, Pipeline pipeline, Blend blend,
                    const TextureRef& texture, float distance, const Extent& box, uint32_t firstQuad,
                    uint32_t quadCount);
    void EmitUiParticles(RenderFrame& frame, int sortingOrder, size_t& next);
    // A batch of the interface, in the cached quads.
    struct UiBatch {
        Pipeline pipeline;
        TextureRef texture;
        bool scissor;
        glm::ivec4 scissorRect;
        uint32_t firstQuad, quadCount;
        int sortingOrder;
    };
    void CacheOverlay(const UI::DrawList& list);
    static float LabelFit(const TextLabel3D& label, const TextLayoutResult& layout, const ViewSpace& space, float depth);
    DrawCommand& QuadCommand(RenderFrame& frame, Pipeline pipeline, Blend blend, const TextureRef& texture,
                             float distance);

    Scene m_scene;
    std::unordered_map<const std::type_info*, Kind> m_kinds;
    struct KindSlot {
        const std::type_info* type = nullptr;
        Kind kind = Kind::None;
    };
    std::array<KindSlot, 128> m_kindSlots{};
    MaterialCache m_materials;
    std::vector<Pending> m_transparent;
    // The view's see-through draws in order: what each covers on screen and, for quads, its
    // items (a list through m_batchItems) whose quads wait in m_batchQuads.
    static constexpr uint32_t kNoItem = UINT32_MAX;
    static constexpr size_t kBatchLookBack = 16; // batches looked back over for one to join
    struct TransparentBatch {
        uint32_t command;
        glm::vec4 rect;
        uint32_t first, last;
    };
    struct BatchItem {
        uint32_t firstQuad, quadCount, next;
    };
    std::vector<TransparentBatch> m_batches;
    std::vector<BatchItem> m_batchItems;
    std::vector<QuadVertex> m_batchQuads;
    std::vector<uint64_t> m_transparentOrder; // packed keys, or indices in m_transparent
    // A view's opaque draws: what each is, its states in order, and the order to draw them in.
    struct Opaque {
        uint64_t state; // OpaqueKey
        float distance;
        MeshItem* item;
        const MaterialState* material;
        const glm::mat4* model;
    };
    static constexpr int kOpaqueIndexBits = 20, kOpaqueRankShift = 52;
    static constexpr uint64_t kOpaqueIndexMask = (uint64_t(1) << kOpaqueIndexBits) - 1;
    static constexpr size_t kOpaqueRanks = size_t(1) << (64 - kOpaqueRankShift);
    std::vector<Opaque> m_opaque;
    std::vector<uint64_t> m_ranks; // the states of the scene's meshes, in order
    bool m_ranksStale = true;
    uint32_t m_rankEpoch = 0;
    std::vector<uint64_t> m_opaqueOrder; // packed rank, distance and index; or the index alone
    uint64_t m_opaqueMask = kOpaqueIndexMask; // the index in m_opaqueOrder's entries
    std::vector<UiParticles> m_uiOrder;
    uint64_t m_uiVersion = UINT64_MAX;
    const UI::DrawList* m_uiList = nullptr;
    std::vector<QuadVertex> m_uiQuads;
    std::vector<UiBatch> m_uiBatches;
    size_t m_passFirst = 0; // the pass being built starts at this command
    float m_farthest = 0.0f; // depth of the farthest thing the view being built draws
    // What each view of the frame can see.
    struct Sight {
        uint32_t cullingMask;
        glm::vec3 eye;
        float reach;
        float pixelPerUnit; // a pixel's size one unit ahead (perspective)
        float pixel;        // a pixel's size everywhere (orthographic)
        bool Sees(const glm::vec3& point, float radius, float detail) const;
    };
    std::vector<Sight> m_sights;
    // Renderers of the scene's meshes with their index, by address: levels find their meshes.
    std::vector<std::pair<const void*, uint32_t>> m_rendererIndex;
    // Where a LOD group is and how large (made again when it moved), and its level in a view.
    struct GroupSight {
        uint32_t view = 0;
        int level = 0;
        bool placed = false;
        uint32_t version = 0;
        glm::vec3 at{0.0f};
        float size = 0.0f;
    };
    std::vector<GroupSight> m_groupSights; // per LOD group
    uint32_t m_view = 0;                   // views added, as a stamp for m_groupSights
    uint64_t m_structure = UINT64_MAX; // GameObject::structureChanges() when the scene was walked
    uint64_t m_meshBounds = UINT64_MAX; // Mesh::boundsChanges() when the meshes' boxes were made
    int m_scans = 0;
    std::vector<Section> m_meshSections, m_particleSections, m_labelSections, m_shadowSections;
    std::vector<Track> m_particleTracks, m_labelTracks, m_shadowTracks;
    int m_frameMeshes = 0, m_frameCulled = 0;
    int m_frames = 0;
};

} // namespace Platform
