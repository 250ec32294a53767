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
    enum class Kind : uint8_t { None, MeshRenderer, MeshFilter, Particles, Label, Shadow, Light, Canvas };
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

    // What a view's phases share: its culling mask, the camera's place and axes, and how far
    // it sees (its far plane, or the fog's end when that comes first).
    struct ViewSpace {
        uint32_t cullingMask;
        glm::vec3 eye, ahead, right, up;
        // Half the view's width and height: at unit depth (perspective) or in all (orthographic).
        glm::vec2 halfExtent;
        bool orthographic;
        float reach;
        Frustum frustum; // with its far plane at the reach
        glm::vec2 ExtentAt(float depth) const { return 2.0f * halfExtent * (orthographic ? 1.0f : depth); }
        bool Shows(const GameObject* object) const;
        bool Reaches(const glm::vec3& point) const;
        float Depth(const glm::vec3& point) const { return glm::dot(point - eye, ahead); }
    };

    Kind Classify(const Component& component);
    // A box around what some things draw.
    struct Extent {
        glm::vec3 min{1e30f}, max{-1e30f};
        void Add(const glm::vec3& centre, float radius);
        void Add(const Bounds& b);
        bool empty() const { return min.x > max.x; }
        float DistanceSquared(const glm::vec3& point) const; // infinite when empty
        bool Within(const glm::vec3& point, float distance) const;
    };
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
    void EmitParticles(RenderFrame& frame, const ParticleSystem& system, const MaterialState* material,
                       const glm::vec3& right, const glm::vec3& up, float distance, bool overlay);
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
    void EmitLabel(RenderFrame& frame, const TextLabel3D& label, const ViewSpace& space, float distance);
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
    uint64_t m_structure = UINT64_MAX; // GameObject::structureChanges() when the scene was walked
    uint64_t m_meshBounds = UINT64_MAX; // Mesh::boundsChanges() when the meshes' boxes were made
    int m_scans = 0;
    std::vector<Section> m_meshSections, m_particleSections, m_labelSections, m_shadowSections;
    std::vector<Track> m_particleTracks, m_labelTracks, m_shadowTracks;
    int m_frameMeshes = 0, m_frameCulled = 0;
    int m_frames = 0;
};

} // namespace Platform
