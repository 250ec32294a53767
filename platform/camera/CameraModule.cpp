/*
 * Keeps the lists of cameras, virtual cameras and brains, and runs the enabled brains once per
 * Tick. Brains call back into TopVirtualCamera during that pass, and components may leave the
 * lists meanwhile, so removals of brains and virtual cameras then just blank their slots, which
 * are swept at the end.
 */
#include "platform/camera/CameraModule.h"

#include <algorithm>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"

namespace Platform {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item, bool updating) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing here would shift later entries under the loop that is walking the list.
    if (updating)
        *it = nullptr; // swept after the pass
    else
        list.erase(it);
}
} // namespace

VirtualCamera* CameraModule::TopVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : m_virtualCameras) {
        // Slots blanked during the pass are still in the list, hence the null test.
        if (!v || !v->isActiveAndEnabled()) continue;
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraModule::AddCamera(Camera* camera) { AddOnce(m_cameras, camera); }
// Erased at once even during a pass, as Tick doesn't walk this list.
void CameraModule::RemoveCamera(Camera* camera) { std::erase(m_cameras, camera); }
void CameraModule::AddVirtualCamera(VirtualCamera* camera) { AddOnce(m_virtualCameras, camera); }
void CameraModule::RemoveVirtualCamera(VirtualCamera* camera) { RemoveFrom(m_virtualCameras, camera, m_updating); }
void CameraModule::AddBrain(CameraBrain* brain) { AddOnce(m_brains, brain); }
void CameraModule::RemoveBrain(CameraBrain* brain) { RemoveFrom(m_brains, brain, m_updating); }

void CameraModule::Tick() {
    m_updating = true;
    // Walked by index with the size read anew, because a brain added during the pass may
    // reallocate the vector; it then runs in this same pass.
    for (size_t i = 0; i < m_brains.size(); ++i) {
        CameraBrain* brain = m_brains[i];
        if (brain && brain->isActiveAndEnabled())
            detail::Guard("Camera brain", brain->gameObject()->name(), [brain] { brain->ManualUpdate(); });
    }
    m_updating = false;
    std::erase(m_brains, nullptr);
    std::erase(m_virtualCameras, nullptr);
}

} // namespace Platform
