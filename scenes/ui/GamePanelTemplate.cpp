#include "scenes/ui/GamePanelTemplate.h"

#include "platform/ui/Text.h"
#include "scenes/ui/PanelTemplate.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/GamePanel.h"

namespace Brindo {
namespace {

using Platform::UI::RectTransform;
namespace Style = UI::Style;
using Scene::MainScene::UI::GamePanel;

constexpr glm::vec2 kLevelPill{420.0f, 110.0f};
constexpr float kTopMargin = 70.0f;  // from the screen's top edge to the top row's top
constexpr Platform::Color kPillBack{0.04f, 0.05f, 0.14f, 0.55f};

} // namespace

GamePanel* BuildGamePanel(Platform::Transform* canvas) {
    auto* panel = PanelTemplate::PanelRoot<GamePanel>(canvas, "GamePanel");
    RectTransform* top = PanelTemplate::Part(panel, "Top", glm::vec2(0.0f, PanelTemplate::kPartOffset));
    RectTransform* level = Style::MakeRect("Level", top, glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                                           glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -kTopMargin), kLevelPill);
    Style::Pill(level, kPillBack);
    panel->m_levelText = Style::Label(Style::Stretched("Text", level), "LEVEL 1", Style::kFontHeading);
    PanelTemplate::FinishPanel(panel);
    return panel;
}

} // namespace Brindo
