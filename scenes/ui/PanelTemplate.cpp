#include "scenes/ui/PanelTemplate.h"

#include "platform/math/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InvisibleGraphic.h"
#include "ui/framework/MoveAndFadeRectTransform.h"

namespace Brindo::PanelTemplate {

Platform::UI::RectTransform* Part(UI::AUIPanel* panel, const std::string& name, glm::vec2 hideOffset, float duration) {
    Platform::UI::RectTransform* rt = UI::Style::Stretched(name, panel->transform());
    auto* part = rt->gameObject()->AddComponent<UI::MoveAndFadeRectTransform>();
    part->m_rectTfm = rt;
    part->m_canvasGroup = rt->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    part->m_HideOffset = hideOffset;
    part->m_duration = duration;
    part->m_easeType = Platform::EaseType::OutCubic;
    panel->m_containerMoveArray.emplace_back(part);
    return rt;
}

void FinishPanel(UI::AUIPanel* panel) {
    Platform::UI::RectTransform* rt = UI::Style::Stretched("BlockClick", panel->transform());
    rt->gameObject()->AddComponent<Platform::UI::InvisibleGraphic>();
    panel->m_blockClickGO = rt->gameObject();
    panel->gameObject()->SetActive(true);
}

} // namespace Brindo::PanelTemplate
