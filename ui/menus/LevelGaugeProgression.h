#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Image;
class Text;
}

namespace Brindo::Scene::MainScene::UI {

// The level gauge of the in-game display: two labels (this level and the next) and a bar
// filled by the rider's way through the level.
class LevelGaugeProgression : public Platform::Behaviour {
public:
    // Authored.
    std::array<Platform::Ref<Platform::UI::Text>, 2> m_levelTextArray;
    Platform::Ref<Platform::UI::Image> m_gaugeImg;

    void SetTexts(const std::string& first, const std::string& second);
    // 0 to 1.
    void UpdateGauge(float fillAmount);
};

} // namespace Brindo::Scene::MainScene::UI
