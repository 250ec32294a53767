/*
 * Creates the sliding parts and the click blocker shared by the panels. A screen starts from
 * PanelRoot, adds its parts, and ends with FinishPanel.
 */
#include "scenes/ui/PanelTemplate.h"

#include "platform/math/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InvisibleGraphic.h"
#include "ui/framework/MoveAndFadeRectTransform.h"

namespace Brindo::PanelTemplate {

// The slide and the fade act on the part's own rect and group, so whatever is put under it moves
// and fades along.
UI::MoveAndFadeRectTransform* MovingPart(Platform::Transform* parent, const std::string& name, glm::vec2 hideOffset,
                                         float duration) {
    Platform::UI::RectTransform* rt = UI::Style::Stretched(name, parent);
    auto* part = rt->gameObject()->AddComponent<UI::MoveAndFadeRectTransform>();
    part->m_rectTfm = rt;
    part->m_canvasGroup = rt->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    part->m_HideOffset = hideOffset;
    part->m_duration = duration;
    part->m_easeType = Platform::EaseType::OutCubic;
    return part;
}

Platform::UI::RectTransform* Part(UI::AUIPanel* panel, const std::string& name, glm::vec2 hideOffset, float duration,
                                  Platform::Transform* parent) {
    UI::MoveAndFadeRectTransform* part = MovingPart(parent ? parent : panel->transform(), name, hideOffset, duration);
    // Joining this list is what sets Part apart from MovingPart: the panel then holds the part
    // among its containers.
    panel->m_containerMoveArray.emplace_back(part);
    return part->m_rectTfm.get();
}

Platform::GameObject* ClickBlocker(Platform::Transform* parent) {
    Platform::UI::RectTransform* rt = UI::Style::Stretched("BlockClick", parent);
    rt->gameObject()->AddComponent<Platform::UI::InvisibleGraphic>();
    return rt->gameObject();
}

void FinishPanel(UI::AUIPanel* panel) {
    // Created after all the parts so it lies over them; the panel's field must be set before the
    // wake below.
    panel->m_blockClickGO = ClickBlocker(panel->transform());
    panel->gameObject()->SetActive(true);
}

} // namespace Brindo::PanelTemplate
