#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/core/Object.h"
#include "platform/math/Rect.h"
#include "platform/ui/DrawList.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

// A graphic that pointer events can hit, in draw order, as last refreshed.
struct RaycastEntry {
    Graphic* graphic = nullptr;
    glm::mat4 toScreen{1.0f};
    Rect rect;  // the graphic's local rectangle
    bool clipped = false;
    Rect clipRect;
    int sortingOrder = 0;
};

// Keeps the interface up to date: runs the layout groups that need it, and rebuilds the
// draw list and the raycast order when anything changed. One per engine.
class CanvasSystem : public EngineModule {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    // Everything drawn, back to front, refreshed first.
    const DrawList& drawList();
    // Graphics that take raycasts, back to front, refreshed first.
    const std::vector<RaycastEntry>& raycastEntries();
    // The topmost graphic under a screen point that takes raycasts; nullptr for none.
    Graphic* Raycast(const glm::vec2& screenPoint);
    // Every graphic under the point, topmost first.
    void RaycastAll(const glm::vec2& screenPoint, std::vector<Graphic*>& out);

    // Layout, then the draw list and raycast order if anything changed.
    void Refresh();
    // Runs the layout groups marked dirty.
    void UpdateLayout();

    void MarkGraphicsDirty() { m_graphicsDirty = true; }
    // Canvas groups or the hierarchy above them changed (selectables re-read them).
    void BumpGroups() {
        ++m_groupVersion;
        m_graphicsDirty = true;
    }
    uint64_t groupVersion() const { return m_groupVersion; }
    // The layout group on `rt` (and the chain of groups above it) must run again.
    void MarkLayoutDirty(RectTransform* rt);
    bool graphicsDirty() const { return m_graphicsDirty; }
    bool inLayout() const { return m_inLayout; }
    // Changes with every layout pass; lets layout groups cache their sizes within a pass.
    uint64_t layoutPass() const { return m_layoutPass; }
    // Draw-list rebuilds so far.
    uint64_t rebuildCount() const { return m_rebuilds; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(Selectable* selectable);
    void Unregister(Selectable* selectable);
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    const std::vector<Selectable*>& selectables() const { return m_selectables; }

    // Refits every canvas when the screen size changed (checked before each refresh).
    void CheckScreenSize();

    ModuleOrder order() const override { return FrameOrder::kCanvases; }
    void Tick() override;

private:
    struct Inherited {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        int sortingOrder = 0;
    };
    void Rebuild();
    void Visit(Transform* transform, Inherited state, const Canvas* drawRoot, bool isRoot);
    void VisitParts(RectTransform& rt, Inherited state, const Canvas* drawRoot, bool isRoot);
    void Emit(Graphic& graphic, const RectTransform& rt, const Inherited& state);
    Inherited InheritedAbove(const Transform* transform, int sortingOrder) const;
    void LayoutTree(RectTransform* root, int axis);

    std::vector<Canvas*> m_canvases;
    std::vector<Selectable*> m_selectables;
    std::vector<Ref<RectTransform>> m_layoutQueue;
    std::vector<Ref<RectTransform>> m_layoutWork;
    std::vector<Canvas*> m_drawRoots;
    std::vector<RaycastEntry> m_raycast;
    DrawList m_drawList;
    uint64_t m_nextRegistration = 1;
    uint64_t m_layoutPass = 1;
    uint64_t m_rebuilds = 0;
    uint64_t m_groupVersion = 1;
    int m_screenWidth = 0, m_screenHeight = 0;
    bool m_graphicsDirty = true;
    bool m_inLayout = false;
    bool m_inRebuild = false;
};

} // namespace Platform::UI
