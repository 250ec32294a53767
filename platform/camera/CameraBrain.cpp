/*
 * Decides on each camera pass which virtual camera is shown, mixes its state with the outgoing one
 * during a blend, and writes the result to the brain's own transform and Camera. ManualUpdate
 * drives it: a change of the module's top camera goes through OnLiveChanged, which sets up or
 * drops m_blend, then the states are computed and Apply writes m_state out. m_state holds the last
 * shown pose, so a blend interrupted halfway can carry on from it.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {
// Summed frame times can land just short of the blend's length through rounding; this slack lets
// the blend end on that pass.
constexpr float kTimeSlack = 1e-6f;

std::string_view NameOf(const VirtualCamera* camera) {
    return camera ? std::string_view(camera->gameObject()->name()) : std::string_view();
}
bool Usable(const VirtualCamera* camera) { return camera && camera->isActiveAndEnabled(); }
} // namespace

void CameraBrain::OnEnable() { Engine::Current().GetModule<CameraModule>().AddBrain(this); }

void CameraBrain::OnDisable() {
    if (auto* module = Engine::FindModule<CameraModule>()) module->RemoveBrain(this);
}

const CameraBlendDefinition& CameraBrain::LookupBlend(std::string_view from, std::string_view to) const {
    return CameraBlends::Find(customBlends, from, to, defaultBlend);
}

bool CameraBrain::IsBlending() const {
    if (m_blend.active) return true;
    // Before the first pass nothing has been shown, so the coming change will be a cut.
    if (!m_hasState) return false;
    const auto* module = Engine::FindModule<CameraModule>();
    VirtualCamera* top = module ? module->TopVirtualCamera() : nullptr;
    VirtualCamera* active = m_active.get();
    return top && active && top != active && !LookupBlend(NameOf(active), NameOf(top)).isCut();
}

float CameraBrain::blendProgress() const {
    if (!m_blend.active) return 0.0f;
    // A running blend has a time above zero, since OnLiveChanged turns the rest into cuts.
    return std::clamp(m_blend.elapsed / m_blend.definition.time, 0.0f, 1.0f);
}

float CameraBrain::blendDuration() const { return m_blend.active ? m_blend.definition.time : 0.0f; }

bool CameraBrain::IsLive(const VirtualCamera* camera) const {
    if (!camera) return false;
    return camera == m_active.get() || (m_blend.active && camera == m_blend.from.get());
}

void CameraBrain::OnLiveChanged(VirtualCamera* incoming, VirtualCamera* outgoing) {
    const CameraBlendDefinition* definition =
        incoming && m_hasState ? &LookupBlend(NameOf(outgoing), NameOf(incoming)) : nullptr;
    // With no shot before it (none yet, or the live one gone with its level) it cuts: there is
    // nothing to blend from.
    if (!definition || definition->isCut() || !outgoing) {
        m_blend.active = false;
        m_blend.from.reset();
    } else {
        Blend blend;
        blend.active = true;
        // Copied, so editing customBlends or defaultBlend during the blend doesn't disturb it.
        blend.definition = *definition;
        if (!m_blend.active && Usable(outgoing)) {
            blend.from = outgoing; // keeps moving while it fades out
            blend.fromState = outgoing->state();
        } else {
            blend.fromState = m_state; // mid-blend, or the outgoing camera is gone: from what is shown
        }
        m_blend = std::move(blend);
    }
    m_active = incoming;
}

void CameraBrain::ManualUpdate() { ManualUpdate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* top = Engine::Current().GetModule<CameraModule>().TopVirtualCamera();
    VirtualCamera* active = m_active.get();
    if (top != active) {
        // The blend is set up before the event is raised, so handlers already see the new camera
        // as active.
        OnLiveChanged(top, active);
        cameraActivated.Raise(top, active);
    }

    VirtualCamera* live = m_active.get();
    if (!Usable(live)) {
        m_blend.active = false; // nothing to show: the camera stays as it is
        return;
    }
    const CameraState& to = live->UpdateCameraState(dt);
    if (m_blend.active) {
        // If the outgoing camera is disabled or gone, fromState keeps its last value and the blend
        // goes on from there.
        if (VirtualCamera* from = m_blend.from.get(); Usable(from)) m_blend.fromState = from->UpdateCameraState(dt);
        // The first pass stays at progress 0, so the blend starts exactly at the old pose: with 2
        // seconds and steps of 0.5, the passes give 0, 0.25, 0.5, 0.75 and 1.
        if (m_blend.started) m_blend.elapsed += dt;
        m_blend.started = true;
        const float t = m_blend.elapsed / m_blend.definition.time;
        if (t >= 1.0f - kTimeSlack) {
            m_blend.active = false;
            m_blend.from.reset();
            m_state = to;
        } else {
            m_state = CameraState::Lerp(m_blend.fromState, to, m_blend.definition.Evaluate(t));
        }
    } else {
        m_state = to;
    }
    m_hasState = true;
    Apply();
}

void CameraBrain::Apply() {
    transform()->SetPositionAndRotation(m_state.position, m_state.finalRotation());
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView(m_state.lens.fieldOfView);
        camera->orthographicSize(m_state.lens.orthographicSize);
        camera->nearClipPlane(m_state.lens.nearClipPlane);
        camera->farClipPlane(m_state.lens.farClipPlane);
    }
}

} // namespace Platform
