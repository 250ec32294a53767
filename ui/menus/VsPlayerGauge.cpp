/*
 * Drives a versus bar whose width, in percent, shows the player's share. Init sets it to 50 at
 * once and fills the cards; UpdateValues shows the score, works out a target width and eases the
 * bar there over kBarDuration. Both stop the running tween first, so an old one can't pull the
 * width back.
 */
#include "ui/menus/VsPlayerGauge.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Brindo::Scene::MainScene::UI {

void VsPlayerGauge::Awake() {
    if (Platform::UI::RectTransform* bar = m_playerGaugeRctTfm.get()) m_gaugeSizeDelta = bar->sizeDelta();
}

void VsPlayerGauge::KillBar() {
    m_gaugeTween.Pause();
    m_gaugeTween.Kill();
}

void VsPlayerGauge::Init(const std::string& playerName) {
    KillBar();
    m_targetWidth = kEvenWidth;
    m_gaugeSizeDelta.x = kEvenWidth;
    if (Platform::UI::RectTransform* bar = m_playerGaugeRctTfm.get())
        bar->sizeDelta(glm::vec2(kEvenWidth, bar->sizeDelta().y));
    FillCards(playerName);
}

void VsPlayerGauge::UpdateValues(int side, int32_t score, float playerValue, float maxValue) {
    if (!ValidSide(side)) return;
    ShowScore(side, score);
    // A share that isn't a number (nothing out of nothing) leaves the bar even.
    const float share = playerValue / maxValue * kFullWidth;
    // A value of 30 out of 40 gives 75, and 50 out of 40 is clamped to 100. A positive value out
    // of 0 is infinite, so it also falls back to 50.
    m_targetWidth = std::isfinite(share) ? std::clamp(share, 0.0f, kFullWidth) : kEvenWidth;
    KillBar();
    if (Platform::UI::RectTransform* bar = m_playerGaugeRctTfm.get()) {
        m_gaugeSizeDelta = glm::vec2(m_targetWidth, bar->sizeDelta().y);
        m_gaugeTween = Platform::UI::UITweens::SizeDelta(*bar, m_gaugeSizeDelta, kBarDuration)
                           .SetEase(Platform::EaseType::OutQuad);
    }
    SweepStrip(side);
}

void VsPlayerGauge::OnDestroy() {
    AVsPlayerDisplay::OnDestroy();
    m_gaugeTween.Kill();
}

} // namespace Brindo::Scene::MainScene::UI
