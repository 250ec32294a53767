/*
 * Links an overlay to its interface manager, held as a Ref and handed out as a pointer.
 */
#include "ui/framework/AUITopCanvas.h"

#include "ui/framework/AUIManager.h"

namespace Brindo::UI {

void AUITopCanvas::SetUIManager(AUIManager* manager) { m_uiManager = Platform::Ref<AUIManager>(manager); }

AUIManager* AUITopCanvas::UIManager() const { return m_uiManager.get(); }

} // namespace Brindo::UI
