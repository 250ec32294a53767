#pragma once
#include <vector>

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {

class Camera;
class VirtualCamera;

// Sits on the main camera and shows the live virtual camera: the enabled one of highest
// priority. When another becomes live it blends from what was shown, with the blend of that
// pair of cameras (customBlends, by object name) or else `defaultBlend`; a change while
// blending blends on from the pose reached. A camera that becomes live when none was (or the
// live one is gone) is cut to. Runs once per frame after LateUpdate, moving its
// object and setting its camera's lens.
class CameraBrain : public Component {
public:
    CameraBrain() = default;

    CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.0f};
    std::vector<CameraCustomBlend> customBlends;
    // Blends in unscaled time.
    bool ignoreTimeScale = false;

    // Raised when the live camera changes: (incoming, outgoing), either may be nullptr.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* ActiveVirtualCamera() const { return m_active.get(); }
    // True while a blend runs, and also when the live camera has changed since the last camera
    // pass and the change will blend (so code that just switched cameras can wait for the
    // blend at once).
    bool IsBlending() const;
    // The running blend's progress (0 to 1) and length in seconds; 0 when there is none.
    float blendProgress() const;
    float blendDuration() const;
    // Whether this camera is live or a side of the running blend.
    bool IsLive(const VirtualCamera* camera) const;
    // What the camera showed at the last pass.
    const CameraState& state() const { return m_state; }
    // The blend used from one camera to another ("" for none).
    const CameraBlendDefinition& LookupBlend(std::string_view from, std::string_view to) const;

    // One camera pass (the engine runs it after LateUpdate).
    void ManualUpdate();
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        bool active = false;
        Ref<VirtualCamera> from; // empty: blends from `fromState` as it stood
        CameraState fromState;
        CameraBlendDefinition definition;
        float elapsed = 0.0f;
        bool started = false; // its first pass is done
    };
    void OnLiveChanged(VirtualCamera* incoming, VirtualCamera* outgoing);
    void Apply();

    Ref<VirtualCamera> m_active;
    Blend m_blend;
    CameraState m_state;
    bool m_hasState = false;
};

} // namespace Platform
