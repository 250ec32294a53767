/*
 * Writes the level labels and the bar's fill, skipping any reference that is not set.
 */
#include "ui/menus/LevelGaugeProgression.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brindo::Scene::MainScene::UI {

void LevelGaugeProgression::SetTexts(const std::string& first, const std::string& second) {
    if (Platform::UI::Text* text = m_levelTextArray[0].get()) text->text(first);
    if (Platform::UI::Text* text = m_levelTextArray[1].get()) text->text(second);
}

void LevelGaugeProgression::UpdateGauge(float fillAmount) {
    // The value is passed on unclamped, so callers must keep it within 0 to 1.
    if (Platform::UI::Image* gauge = m_gaugeImg.get()) gauge->fillAmount(fillAmount);
}

} // namespace Brindo::Scene::MainScene::UI
