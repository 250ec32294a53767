/*
 * Redraws the strip of levels from the number of levels done. That count is split into a world,
 * which picks the two preview pictures, and a position, which sorts the slots into done, current
 * and to come. Each redraw sets every slot again and replaces the one endless blink tween.
 */
#include "ui/menus/LevelProgressionContainer.h"

#include <cmath>

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UITweens.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

template <class T>
T* At(const std::vector<Platform::Ref<T>>& array, size_t i) {
    // The slot arrays may differ in length; a missing entry reads as null and is skipped.
    return i < array.size() ? array[i].get() : nullptr;
}

} // namespace

int32_t LevelProgressionContainer::world(int32_t totalLevelDoneCount) const {
    const int64_t pictures = int64_t(m_worldPreviewSpriteArray.size());
    if (m_levelCountPerWorld <= 0 || pictures == 0) return 0;
    const int64_t w = int64_t(std::floor(double(totalLevelDoneCount) / double(m_levelCountPerWorld)));
    // Worlds wrap over the pictures, negative ones too: with 4 levels per world and 3 pictures, 13
    // levels done give world 3, picture 0, and -1 gives world -1, picture 2.
    return int32_t(((w % pictures) + pictures) % pictures);
}

int32_t LevelProgressionContainer::positionInWorld(int32_t totalLevelDoneCount) const {
    if (m_levelCountPerWorld <= 0) return 0;
    return ((totalLevelDoneCount % m_levelCountPerWorld) + m_levelCountPerWorld) % m_levelCountPerWorld;
}

void LevelProgressionContainer::UpdateProgress() {
    if (!ApplicationManager::isInitialized()) return;
    UpdateProgress(ApplicationManager::datas().totalLevelDoneCount());
}

void LevelProgressionContainer::UpdateProgress(int32_t totalLevelDoneCount) {
    const size_t pictures = m_worldPreviewSpriteArray.size();
    if (pictures > 0) {
        const size_t w = size_t(world(totalLevelDoneCount));
        if (Platform::UI::Image* now = m_worldPreviewImgArray[0].get()) now->sprite(m_worldPreviewSpriteArray[w]);
        if (Platform::UI::Image* next = m_worldPreviewImgArray[1].get())
            next->sprite(m_worldPreviewSpriteArray[(w + 1) % pictures]);
    }
    const int32_t k = positionInWorld(totalLevelDoneCount);

    // The blink loops forever, so it must be killed before recolouring or it would go on tinting
    // the old slot.
    m_colorBlinkTween.Kill();
    for (size_t i = 0; i < m_levelLayoutElementArray.size(); ++i) {
        const bool bonus = int32_t(i) == m_bonusLevelIndex;
        if (Platform::UI::LayoutElement* slot = At(m_levelLayoutElementArray, i))
            slot->preferredWidth(bonus ? kBonusSlotWidth : kSlotWidth);
        if (Platform::UI::Image* stroke = At(m_strokeImgArray, i)) stroke->sprite(m_strokeSpriteArray[bonus ? 1 : 0]);
        if (Platform::GameObject* icon = At(m_bonusIconGOArray, i)) icon->SetActive(bonus);
        Platform::UI::Image* fill = At(m_fillImgArray, i);
        if (!fill) continue;
        // With 6 levels done and 4 per world, k is 2: slots 0 and 1 are done, slot 2 blinks and
        // slot 3 is to come.
        if (int32_t(i) < k) {
            fill->color(m_fillColors[kDone]);
        } else if (int32_t(i) > k) {
            fill->color(m_fillColors[kToCome]);
        } else {
            fill->color(m_fillColors[kCurrent]);
            m_colorBlinkTween = Platform::UI::UITweens::ColorTo(*fill, m_fillColors[kCurrentBlink], kBlinkDuration)
                                    .SetEase(Platform::EaseType::Linear)
                                    .SetLoops(-1, Platform::LoopType::Yoyo);
        }
    }
}

void LevelProgressionContainer::OnDestroy() { m_colorBlinkTween.Kill(); }

} // namespace Brindo::Scene::MainScene::UI
