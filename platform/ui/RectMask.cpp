#include "platform/ui/RectMask.h"

#include "platform/ui/CanvasSystem.h"

namespace Platform::UI {

void RectMask::OnEnable() { CanvasSystem::Get().MarkGraphicsDirty(); }

void RectMask::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::Instance()) system->MarkGraphicsDirty();
}

} // namespace Platform::UI
