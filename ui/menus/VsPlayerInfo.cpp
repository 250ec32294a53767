/*
 * Places two name cards at their hidden positions and slides them in after a delay. Init stops old
 * slides, resets and fills the cards and starts ShowCardsCR, which waits and then starts a tween
 * per card. UpdateValues leaves the positions alone and shows one side's score.
 */
#include "ui/menus/VsPlayerInfo.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Brindo::Scene::MainScene::UI {

void VsPlayerInfo::Init(const std::string& playerName) {
    for (size_t i = 0; i < m_playerInfoRectTfmArray.size(); ++i) {
        // A slide still running from an earlier Init would go on moving the card away from the
        // hidden position set below.
        m_playerInfoMoveTweenArray[i].Pause();
        m_playerInfoMoveTweenArray[i].Kill();
        if (Platform::UI::RectTransform* card = m_playerInfoRectTfmArray[i].get())
            card->anchoredPosition(glm::vec2(m_playerInfoPosArray[i].x, card->anchoredPosition().y));
    }
    FillCards(playerName);
    StartCoroutine(ShowCardsCR());
}

Platform::Coroutine VsPlayerInfo::ShowCardsCR() {
    co_await Platform::WaitForSeconds{kSlideDelay};
    for (size_t i = 0; i < m_playerInfoRectTfmArray.size(); ++i)
        if (Platform::UI::RectTransform* card = m_playerInfoRectTfmArray[i].get())
            m_playerInfoMoveTweenArray[i] =
                Platform::UI::UITweens::AnchorPosX(*card, m_playerInfoPosArray[i].y, kSlideDuration)
                    .SetEase(Platform::EaseType::OutQuad);
}

void VsPlayerInfo::UpdateValues(int side, int32_t score) {
    if (!ValidSide(side)) return;
    ShowScore(side, score);
    SweepStrip(side);
}

void VsPlayerInfo::OnDestroy() {
    AVsPlayerDisplay::OnDestroy();
    for (Platform::Tween& tween : m_playerInfoMoveTweenArray) tween.Kill();
}

} // namespace Brindo::Scene::MainScene::UI
