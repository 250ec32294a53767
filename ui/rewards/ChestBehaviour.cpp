/*
 * Holds one chest's prize and plays its idle and opening states. One Init overload or the other
 * sets the prize, clears the opposite kind and ends in InitCommon, so a chest can be filled again
 * after it was opened. A click only raises onClick with the chest; the listener decides whether to
 * call Reveal, which opens the view but pays nothing.
 */
#include "ui/rewards/ChestBehaviour.h"

#include <string>

#include "data/CatalogueRecords.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {

void ChestBehaviour::Awake() {
    if (Brindo::UI::PushButton* button = m_button.get())
        m_click = button->onClick.Subscribe([this] { onClick.Raise(this); });
}

void ChestBehaviour::OnDestroy() { m_click.Cancel(); }

void ChestBehaviour::Init(bool isBestReward, int32_t coinsAmount) {
    m_isBestReward = isBestReward;
    m_coins = coinsAmount;
    // Cleared so that no item from an earlier round remains beside the coins.
    m_skin = nullptr;
    m_rewardType = RewardType::SOFTCURRENCY;
    if (Platform::UI::Text* text = m_coinsText.get()) text->text(std::to_string(coinsAmount));
    InitCommon();
}

void ChestBehaviour::Init(bool isBestReward, const UnlockableContent* skin) {
    m_isBestReward = isBestReward;
    m_coins = 0;
    m_skin = skin;
    m_rewardType = RewardType::ITEM;
    // Without an item the image is emptied, not left with the last icon.
    if (Platform::UI::Image* image = m_skinImage.get()) image->sprite(skin ? Platform::SpriteAtlas::Get(skin->icon) : nullptr);
    InitCommon();
}

void ChestBehaviour::InitCommon() {
    SetInteractable(true);
    m_revealed = false;
    // From a random point of its cycle, so the chests don't idle in step.
    if (Platform::Animator* animator = m_animator.get()) animator->Play(kIdle, 0, Platform::Random::value());
}

void ChestBehaviour::Reveal() {
    // Stays set until the next Init; the room reads it to keep opened chests from being switched
    // on again.
    m_revealed = true;
    SetInteractable(false);
    if (Platform::Animator* animator = m_animator.get())
        animator->SetTrigger(m_rewardType == RewardType::ITEM ? kOpenSkin : kOpenCoins);
    RewardFeel::Restart(m_openPS.get());
}

void ChestBehaviour::SetInteractable(bool interactable) {
    if (Brindo::UI::PushButton* button = m_button.get()) button->isInteractable(interactable);
}

} // namespace Brindo::Scene::MainScene::UI
