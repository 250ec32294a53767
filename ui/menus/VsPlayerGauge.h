#pragma once

#include "ui/menus/AVsPlayerDisplay.h"

namespace Brindo::Scene::MainScene::UI {

// The player against an opponent as two cards joined by a bar: the player's part of the bar
// is its share of the whole, in percent (the bar's layout makes a width of 100 fill it).
class VsPlayerGauge : public AVsPlayerDisplay {
public:
    static constexpr float kEvenWidth = 50.0f;
    static constexpr float kFullWidth = 100.0f;
    static constexpr float kBarDuration = 1.0f;

    // Authored: the player's part of the bar.
    Platform::Ref<Platform::UI::RectTransform> m_playerGaugeRctTfm;

    // New cards for a level, the bar at half.
    void Init(const std::string& playerName);
    // The bar goes to `playerValue` out of `maxValue`.
    void UpdateValues(int side, int32_t score, float playerValue, float maxValue);

    float targetWidth() const { return m_targetWidth; }

    void Awake() override;
    void OnDestroy() override;

private:
    void KillBar();

    glm::vec2 m_gaugeSizeDelta{kEvenWidth, 0.0f};
    float m_targetWidth = kEvenWidth;
    Platform::Tween m_gaugeTween;
};

} // namespace Brindo::Scene::MainScene::UI
