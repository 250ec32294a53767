#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace Platform {
class GameObject;
struct Sprite;
}
namespace Platform::UI {
class Image;
class LayoutElement;
}

namespace Brindo::Scene::MainScene::UI {

// The strip of the current world's levels on the main menu: one slot per level of the
// world (done, to play — blinking —, to come), the bonus level's wider slot with its icon,
// and the previews of this world and the next. Worlds are runs of m_levelCountPerWorld
// levels; their pictures repeat.
class LevelProgressionContainer : public Platform::Behaviour {
public:
    enum FillColor { kDone = 0, kCurrent = 1, kCurrentBlink = 2, kToCome = 3 };
    static constexpr float kSlotWidth = 30.0f;
    static constexpr float kBonusSlotWidth = 50.0f;
    static constexpr float kBlinkDuration = 0.7f;

    // Authored.
    std::vector<Platform::Ref<Platform::UI::LayoutElement>> m_levelLayoutElementArray;
    std::vector<Platform::Ref<Platform::GameObject>> m_bonusIconGOArray;
    std::vector<Platform::Ref<Platform::UI::Image>> m_fillImgArray;
    std::vector<Platform::Ref<Platform::UI::Image>> m_strokeImgArray;
    std::array<Platform::Ref<Platform::UI::Image>, 2> m_worldPreviewImgArray;
    std::array<Platform::Color, 4> m_fillColors{};
    std::vector<const Platform::Sprite*> m_worldPreviewSpriteArray;
    std::array<const Platform::Sprite*, 2> m_strokeSpriteArray{};
    int32_t m_levelCountPerWorld = 4;
    int32_t m_bonusLevelIndex = 1;

    // Shows where `totalLevelDoneCount` levels done leave the player.
    void UpdateProgress();
    void UpdateProgress(int32_t totalLevelDoneCount);

    // The world of n levels done, and the position in it.
    int32_t world(int32_t totalLevelDoneCount) const;
    int32_t positionInWorld(int32_t totalLevelDoneCount) const;

    void OnDestroy() override;

private:
    Platform::Tween m_colorBlinkTween;
};

} // namespace Brindo::Scene::MainScene::UI
