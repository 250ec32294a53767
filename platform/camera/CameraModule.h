#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/EngineModule.h"

namespace Platform {

class Camera;
class CameraBrain;
class VirtualCamera;

// The engine's cameras, virtual cameras and brains. After LateUpdate (the Cameras phase) each
// enabled brain picks its live virtual camera, blends and moves its camera.
class CameraModule : public EngineModule {
public:
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<VirtualCamera*>& virtualCameras() const { return m_virtualCameras; }

    // The enabled virtual camera of highest priority, ties going to the most recently
    // activated; nullptr when there is none.
    VirtualCamera* TopVirtualCamera() const;
    uint64_t NextActivationOrder() { return ++m_order; }

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddVirtualCamera(VirtualCamera* camera);
    void RemoveVirtualCamera(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);

    ModuleOrder order() const override { return FrameOrder::kCameras; }
    void Tick() override;

private:
    std::vector<Camera*> m_cameras;
    std::vector<VirtualCamera*> m_virtualCameras;
    std::vector<CameraBrain*> m_brains;
    uint64_t m_order = 0;
    bool m_updating = false;
};

} // namespace Platform
