#pragma once
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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

    // Walks the engine's scene (active objects only).
    void Scan(const Engine& engine);
    const Scene& scene() const { return m_scene; }

    // Starts a frame for a screen of this size.
    void Begin(RenderFrame& frame, int width, int height);
    // Adds a camera's pass; `first` clears colour as the view asks, later ones keep it.
    void AddView(RenderFrame& frame, const RenderView& view);
    // Adds the interface over the screen: the draw list, batched by texture and clip, with
    // the particle systems under canvases on top of their canvas's sort order.
    void AddOverlay(RenderFrame& frame, const UI::DrawList* list);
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

    // What a view's phases share: its culling mask and the camera's place and axes.
    struct ViewSpace {
        uint32_t cullingMask;
        glm::vec3 eye, ahead, right, up;
        // Half the view's width and height: at unit depth (perspective) or in all (orthographic).
        glm::vec2 halfExtent;
        bool orthographic;
        glm::vec2 ExtentAt(float depth) const { return 2.0f * halfExtent * (orthographic ? 1.0f : depth); }
        bool Shows(const GameObject* object) const;
        float Depth(const glm::vec3& point) const { return glm::dot(point - eye, ahead); }
    };

    Kind Classify(const Component& component);
    void Visit(GameObject& object, const UI::Canvas* canvas);
    void LightScene(RenderFrame& frame) const;
    // A view's phases, in order.
    ViewPass& BeginPass(RenderFrame& frame, const RenderView& view);
    void AddOpaqueMeshes(RenderFrame& frame, const ViewPass& pass, const ViewSpace& space);
    void AddSky(RenderFrame& frame);
    void CollectEffects(const ViewSpace& space);
    void EmitTransparent(RenderFrame& frame, const ViewSpace& space);
    void EmitShadows(RenderFrame& frame, const RenderView& view);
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
    MaterialCache m_materials;
    std::vector<Pending> m_transparent;
    std::vector<UiParticles> m_uiOrder;
    uint64_t m_uiVersion = UINT64_MAX;
    const UI::DrawList* m_uiList = nullptr;
    std::vector<QuadVertex> m_uiQuads;
    std::vector<UiBatch> m_uiBatches;
    size_t m_passFirst = 0; // the pass being built starts at this command
    int m_frameMeshes = 0, m_frameCulled = 0;
    int m_frames = 0;
};

} // namespace Platform
