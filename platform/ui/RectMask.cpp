/*
 * Marks the canvas system's graphics dirty when a mask turns on or off, since clipping below it
 * changes.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform::UI {

void RectMask::OnEnable() { Engine::Current().GetModule<CanvasSystem>().MarkGraphicsDirty(); }

void RectMask::OnDisable() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkGraphicsDirty();
}

} // namespace Platform::UI
