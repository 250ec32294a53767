#pragma once
#include <array>

#include "platform/core/Coroutine.h"
#include "ui/menus/AVsPlayerDisplay.h"

namespace Brindo::Scene::MainScene::UI {

// The player against an opponent as two name cards that slide in from the screen's sides.
class VsPlayerInfo : public AVsPlayerDisplay {
public:
    static constexpr float kSlideDelay = 0.3f;
    static constexpr float kSlideDuration = 0.6f;

    // Authored: the cards, and per card x its hidden and y its shown horizontal position.
    std::array<Platform::Ref<Platform::UI::RectTransform>, 2> m_playerInfoRectTfmArray;
    std::array<glm::vec2, 2> m_playerInfoPosArray{};

    // New cards for a level: both hidden, then sliding in.
    void Init(const std::string& playerName);
    void UpdateValues(int side, int32_t score);

    void OnDestroy() override;

private:
    Platform::Coroutine ShowCardsCR();

    std::array<Platform::Tween, 2> m_playerInfoMoveTweenArray;
};

} // namespace Brindo::Scene::MainScene::UI
