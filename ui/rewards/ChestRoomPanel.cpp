/*
 * Runs the chest room: fills the chests, plays the intro, spends keys on clicked chests and pays
 * out. OnEnable prepares everything hidden and blocked, and ShowPanelCR opens it for input. A
 * click goes through ChestBehaviourClicked to ChestRewardCR, and both kinds of prize come back to
 * OnKeyUsed, which lets the player go on, offers more keys or leaves through QuitPanel.
 * m_remainingKeys counts the current set and m_usedKeys the whole visit; CanClick keeps clicks out
 * during the intro and while an item is being shown.
 */
#include "ui/rewards/ChestRoomPanel.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Ease.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/rewards/ChestBehaviour.h"
#include "ui/rewards/ChestIntroKey.h"
#include "ui/rewards/ItemUnlockPopup.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Platform::UI::CanvasGroup;
using Platform::UI::RectTransform;

constexpr const char* kChestSource = "chest";  // in the log lines of its gains

// The configured first chest item, when the room should still give it.
const UnlockableContent* FirstChestItem(const GameDatas& datas) {
    const UISettings& ui = ApplicationManager::config().ui;
    // A negative index means that no first item is configured.
    if (ui.firstChestItemTypeIndex < 0 || ui.firstChestItemIndex < 0 || datas.haveGotFirstChestSkin()) return nullptr;
    const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
    // Both indexes come from the configuration, so each is checked against its list: type 2 with
    // item 0 is the first item of the third category, and null if there are only two.
    if (size_t(ui.firstChestItemTypeIndex) >= categories.size()) return nullptr;
    const auto& items = categories[size_t(ui.firstChestItemTypeIndex)].unlockableContentArray;
    if (size_t(ui.firstChestItemIndex) >= items.size()) return nullptr;
    const UnlockableContent& item = items[size_t(ui.firstChestItemIndex)];
    // One the player already owns (bought in the shop) makes a poor best prize.
    return datas.IsContentUnlocked(item) ? nullptr : &item;
}

} // namespace

// Null without a manager or with one of another type.
Brindo::UI::MainSceneUIManager* ChestRoomPanel::UIManager() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(AUIPanel::UIManager());
}

// ---- life ----

void ChestRoomPanel::Awake() {
    AUIPanel::Awake();
    for (const auto& ref : m_chestBehaviours)
        if (ChestBehaviour* chest = ref.get())
            m_chestClicks.push_back(chest->onClick.Subscribe([this](ChestBehaviour* c) { ChestBehaviourClicked(c); }));
    if (Brindo::UI::PushButton* b = m_rewardedKeysButton.get())
        m_extraKeysClick = b->onClick.Subscribe([this] { OnRewardedKeysButtonClicked(); });
    if (Brindo::UI::PushButton* b = m_noThanksBtn.get()) m_noThanksClick = b->onClick.Subscribe([this] { QuitPanel(); });
    // The authored size and positions are read before OnEnable moves the groups away; the show
    // tweens lead back to them.
    if (RectTransform* banner = m_chestBannerRctTfm.get()) m_bannerSizeDelta = banner->sizeDelta();
    if (RectTransform* best = m_bestRewardRectTfm.get()) m_bestRewardAnchorPos = best->anchoredPosition();
    if (RectTransform* buttons = m_btnContainerRectTfm.get()) m_btnContainerPos = buttons->anchoredPosition();
    if (RectTransform* keys = m_keyContainerRectTfm.get()) m_KeyContainerPos = keys->anchoredPosition();
    // The prize of the best chest when there is no item to win, so 50 for amounts of 10, 50 and
    // 25. It stays 0 if the application isn't initialized or the list is empty.
    m_chestBiggestGemReward = 0;
    if (ApplicationManager::isInitialized())
        for (const int32_t amount : ApplicationManager::config().ui.chestSmallCoinsGainArray)
            m_chestBiggestGemReward = std::max(m_chestBiggestGemReward, amount);
}

void ChestRoomPanel::OnDestroy() {
    m_chestClicks.clear();
    m_extraKeysClick.Cancel();
    m_noThanksClick.Cancel();
    for (Platform::Tween& t : m_keyTweenerArray) t.Kill();
    for (Group* g : {&m_bestRewardTweens, &m_keyTweens, &m_btnTweens}) {
        g->fade.Kill();
        g->slide.Kill();
    }
    m_introFade.Kill();
    m_bannerTween.Kill();
}

void ChestRoomPanel::OnEnable() {
    // Switched on while the scene is built, before its manager has it: nothing to prepare.
    if (!UIManager()) return;
    m_remainingKeys = kKeys;
    m_usedKeys = 0;
    if (Platform::UI::Image* check = m_bestRewardCheck.get()) check->enabled(false);
    // Init switches the chests' buttons on again, so during the intro it is CanClick(false) below
    // that keeps them from opening.
    InitChests();
    for (const auto& ref : m_introKeyArray)
        if (ChestIntroKey* key = ref.get()) key->ResetAll();
    m_introFade.Kill();
    if (CanvasGroup* intro = m_introKeyCanvasGroup.get()) intro->alpha(1.0f);
    m_bannerTween.Kill();
    if (RectTransform* banner = m_chestBannerRctTfm.get()) banner->sizeDelta(glm::vec2(m_bannerSizeDelta.x, 0.0f));
    // The negative offset hides this group above its place, the positive one hides the keys and
    // buttons below theirs.
    ResetGroup(m_bestRewardTweens, m_bestRewardCanvasGroup.get(), m_bestRewardRectTfm.get(), m_bestRewardAnchorPos,
               -kGroupOffset);
    ResetGroup(m_keyTweens, m_keyContainerCanvasGroup.get(), m_keyContainerRectTfm.get(), m_KeyContainerPos, kGroupOffset);
    for (size_t i = 0; i < m_keyRectTfmArray.size(); ++i) {
        if (i < m_keyTweenerArray.size()) m_keyTweenerArray[i].Kill();
        if (RectTransform* key = m_keyRectTfmArray[i].get()) key->localScale(glm::vec3(1.0f));
    }
    ResetGroup(m_btnTweens, m_btnContainerCanvasGroup.get(), m_btnContainerRectTfm.get(), m_btnContainerPos, kGroupOffset);
    // Alpha 0 only makes the buttons invisible; this switches them off.
    if (CanvasGroup* buttons = m_btnContainerCanvasGroup.get()) buttons->interactable(false);
    CanClick(false);
}

// ---- the chests ----

void ChestRoomPanel::InitChests() {
    GameDatas& datas = gameData();
    // A copy to draw from and shrink; `all` keeps the full list for refilling it.
    std::vector<int32_t> available = ApplicationManager::config().ui.chestSmallCoinsGainArray;
    const std::vector<int32_t> all = available;
    m_winnable = nullptr;
    if (datas.HasRandomUnlockableContentRemaining()) {
        // The configured first item goes before a random one. Both are tried only while there is
        // something left to unlock; otherwise the best prize is coins.
        m_winnable = FirstChestItem(datas);
        if (!m_winnable) m_winnable = datas.SelectRandomUnlockableContent();
    }
    if (Platform::GameObject* coins = m_coinsRewardHolder.get()) coins->SetActive(!m_winnable);
    if (Platform::GameObject* skin = m_skinRewardHolder.get()) skin->SetActive(m_winnable != nullptr);
    if (m_winnable) {
        if (Platform::UI::Image* icon = m_skinRewardImage.get()) icon->sprite(Platform::SpriteAtlas::Get(m_winnable->icon));
    } else if (Platform::UI::Text* text = m_coinsRewardText.get()) {
        text->text(std::to_string(m_chestBiggestGemReward));
    }
    // One chest holds the best prize, whether that is the item or the biggest sum.
    const int best = Platform::Random::Range(0, int(m_chestBehaviours.size()));
    for (size_t i = 0; i < m_chestBehaviours.size(); ++i) {
        ChestBehaviour* chest = m_chestBehaviours[i].get();
        if (!chest) continue;
        if (int(i) == best) {
            if (m_winnable) chest->Init(true, m_winnable);
            else chest->Init(true, m_chestBiggestGemReward);
            continue;
        }
        // No amount twice, unless the configuration holds fewer amounts than chests.
        if (available.empty()) available = all;
        const int drawn = Platform::Random::Range(0, int(available.size()));
        // With no amounts configured the chest holds 0. Otherwise the drawn amount leaves the
        // list: drawing index 1 from {10, 20, 30} gives 20 and leaves {10, 30} for the next chest.
        chest->Init(false, available.empty() ? 0 : available[size_t(drawn)]);
        if (!available.empty()) available.erase(available.begin() + drawn);
    }
}

// Opened chests stay off even when the others are switched on, so extra keys can't reopen them.
void ChestRoomPanel::SetChestInteractable(bool interactable) {
    for (const auto& ref : m_chestBehaviours)
        if (ChestBehaviour* chest = ref.get()) chest->SetInteractable(interactable && !chest->isRevealed());
}

void ChestRoomPanel::ChestBehaviourClicked(ChestBehaviour* chest) {
    if (!chest || !CanClick() || m_remainingKeys <= 0 || chest->isRevealed()) return;
    // Both counts change before the reward coroutine starts, because OnKeyUsed decides by them.
    --m_remainingKeys;
    ++m_usedKeys;
    UpdateKeysDisplay();
    chest->Reveal();
    if (chest->isBestReward())
        if (Platform::UI::Image* check = m_bestRewardCheck.get()) check->enabled(true);
    // Each chest pays on its own, also when the next one is opened before it has.
    StartCoroutine(ChestRewardCR(Platform::Ref<ChestBehaviour>(chest)));
}

// An item holds the room until its popup is closed. Coins free the room at once through OnKeyUsed
// and are added after the wait, so payments of several chests can overlap.
Platform::Coroutine ChestRoomPanel::ChestRewardCR(Platform::Ref<ChestBehaviour> chest) {
    CanClick(false);
    RewardFeel::Haptic(Platform::HapticPattern::MediumImpact);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Reward);
    if (chest && chest->rewardType() == ChestBehaviour::RewardType::ITEM) {
        co_await Platform::WaitForSeconds{kItemPopupWait};
        Brindo::UI::MainSceneUIManager* manager = UIManager();
        const UnlockableContent* item = chest ? chest->skin() : nullptr;
        // Nothing can be shown, but the key still has to be settled, or clicks would stay blocked.
        if (!manager || !item) {
            OnKeyUsed(true);
            co_return;
        }
        auto* popup = manager->OpenPopup<ItemUnlockPopup>(0.0f, false);
        popup->Init(ClaimType::Shop, item, manager, false, true);
        popup->rewardSource(kChestSource);
        // The popup may still be open when the room is gone, so its callback holds a reference and
        // tests it.
        Platform::Ref<ChestRoomPanel> self(this);
        popup->onClosed.Add([self] {
            if (ChestRoomPanel* room = self.get()) room->OnCloseItemPopUp();
        });
        co_return;
    }
    // Copied before the wait, so the payment doesn't depend on the chest still being there.
    const int32_t coins = chest ? chest->coins() : 0;
    OnKeyUsed(false);
    co_await Platform::WaitForSeconds{kCoinsWait};
    // A negative amount counts as 0, as it would become a huge number in the unsigned cast.
    ApplicationManager::AddSoftCurrency(uint64_t(std::max<int32_t>(coins, 0)));
    RewardFeel::LogCoins(kChestSource, uint64_t(std::max<int32_t>(coins, 0)));
    RewardFeel::Gain(m_coinsPS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Coins);
}

void ChestRoomPanel::OnCloseItemPopUp() {
    // A popup closed after the room was switched off must not start another fade.
    if (gameObject()->activeInHierarchy()) OnKeyUsed(true);
}

// Settles one key after its chest. With keys left the player goes on; with none left the room
// either offers more or leaves.
void ChestRoomPanel::OnKeyUsed(bool lastChestIsItem) {
    // The saved count is emptied with the first key settled, not one by one; from then on only
    // m_remainingKeys says how many can be used here.
    gameData().keyCount(0);
    if (m_remainingKeys > 0) {
        // Touches the key row only when it is fully hidden, so a running fade isn't started over.
        if (const CanvasGroup* keys = m_keyContainerCanvasGroup.get(); keys && keys->alpha() <= 0.0f) SetKeysVisible(true, 0.0f);
        CanClick(true);
        return;
    }
    SetChestInteractable(false);
    // m_usedKeys runs on over the refills. If a set were 3 keys and the cap 9, the offer would
    // come after the third and sixth key and the room would leave after the ninth.
    if (m_usedKeys >= kMostKeys || !appConfig().enableAds) {
        // After coins the fade waits for the configured counter time plus a margin; after an item
        // the popup has already been closed and a fixed delay is enough.
        QuitPanel(lastChestIsItem ? kAfterItemQuit : ApplicationManager::config().ui.defaultCounterGainTimer + kAfterCoinsQuit);
        return;
    }
    SetBtnVisible(true, 0.0f);
    if (const CanvasGroup* keys = m_keyContainerCanvasGroup.get(); keys && keys->alpha() >= 1.0f) SetKeysVisible(false, 0.0f);
    CanClick(true);
}

void ChestRoomPanel::OnRewardedKeysButtonClicked() {
    if (!CanClick()) return;
    // Back to a full set, not added to what is left. m_usedKeys isn't reset, so the cap still
    // holds.
    m_remainingKeys = kKeys;
    UpdateKeysDisplay();
    // OnKeyUsed switched the chests off when the last key went.
    SetChestInteractable(true);
    SetBtnVisible(false, 0.0f);
    SetKeysVisible(true, 0.0f);
    RewardFeel::Gain(m_extraKeysPS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Reward);
}

// Scales each key image by its index: with 2 keys left, images 0 and 1 go to full size and image 2
// to nothing. The same call therefore serves for spending and refilling.
void ChestRoomPanel::UpdateKeysDisplay() {
    for (size_t i = 0; i < m_keyRectTfmArray.size() && i < m_keyTweenerArray.size(); ++i) {
        m_keyTweenerArray[i].Kill();
        if (RectTransform* key = m_keyRectTfmArray[i].get())
            m_keyTweenerArray[i] = Platform::TransformTweens::Scale(*key, int32_t(i) < m_remainingKeys ? 1.0f : 0.0f, kKeyScale)
                                       .SetEase(Platform::EaseType::Linear);
    }
}

// ---- the groups that come and go ----

void ChestRoomPanel::ResetGroup(Group& group, CanvasGroup* canvas, RectTransform* rect, glm::vec2 shown, float hiddenDrop) {
    group.fade.Kill();
    group.slide.Kill();
    if (canvas) canvas->alpha(0.0f);
    if (rect) rect->anchoredPosition(shown - glm::vec2(0.0f, hiddenDrop));
}

void ChestRoomPanel::SetGroupVisible(Group& group, CanvasGroup* canvas, RectTransform* rect, glm::vec2 shown,
                                     float hiddenDrop, bool visible, float delay) {
    // Both old tweens stop first, so a group can turn back halfway; the new ones start from
    // wherever it is.
    group.fade.Kill();
    group.slide.Kill();
    if (canvas) group.fade = Platform::UI::UITweens::Fade(*canvas, visible ? 1.0f : 0.0f, kGroupTween).SetDelay(delay);
    if (rect)
        group.slide = Platform::UI::UITweens::AnchorPos(*rect, visible ? shown : shown - glm::vec2(0.0f, hiddenDrop), kGroupTween)
                          .SetEase(Platform::EaseType::OutBack)
                          .SetDelay(delay);
}

void ChestRoomPanel::SetBtnVisible(bool p_visible, float p_delay) {
    SetGroupVisible(m_btnTweens, m_btnContainerCanvasGroup.get(), m_btnContainerRectTfm.get(), m_btnContainerPos,
                    kGroupOffset, p_visible, p_delay);
    // Follows at once and not at the end of the fade, so buttons on their way out can't be
    // pressed.
    if (CanvasGroup* buttons = m_btnContainerCanvasGroup.get()) buttons->interactable(p_visible);
}

void ChestRoomPanel::SetKeysVisible(bool p_visible, float p_delay) {
    SetGroupVisible(m_keyTweens, m_keyContainerCanvasGroup.get(), m_keyContainerRectTfm.get(), m_KeyContainerPos,
                    kGroupOffset, p_visible, p_delay);
}

void ChestRoomPanel::SetBestRewardVisible(bool p_visible, float p_delay) {
    SetGroupVisible(m_bestRewardTweens, m_bestRewardCanvasGroup.get(), m_bestRewardRectTfm.get(), m_bestRewardAnchorPos,
                    -kGroupOffset, p_visible, p_delay);
}

// ---- show, hide, leave ----

Platform::Coroutine ChestRoomPanel::ShowPanelCR(float p_delay, bool /*p_instant*/) {
    if (p_delay != 0.0f) co_await Platform::WaitForSeconds{p_delay};
    co_await Platform::NextFrame{};
    for (size_t i = 0; i < m_introKeyArray.size(); ++i) {
        if (ChestIntroKey* key = m_introKeyArray[i].get()) key->Show();
        // The last key is followed by its own pause instead of the gap between keys.
        co_await Platform::WaitForSeconds{i + 1 < m_introKeyArray.size() ? kIntroKeyGap : kIntroAfterKeys};
    }
    if (CanvasGroup* intro = m_introKeyCanvasGroup.get())
        m_introFade = Platform::UI::UITweens::Fade(*intro, 0.0f, kIntroFade).SetDelay(kIntroFadeDelay);
    if (RectTransform* banner = m_chestBannerRctTfm.get())
        m_bannerTween = Platform::UI::UITweens::Size(*banner, Platform::UI::Axis::Vertical, m_bannerSizeDelta.y, kBannerGrow)
                            .SetEase(Platform::EaseType::OutQuad);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Flip);
    SetChestInteractable(true);
    SetBestRewardVisible(true, 0.0f);
    SetKeysVisible(true, 0.0f);
    // Comes last: until here clicks on the chests are dropped in ChestBehaviourClicked.
    CanClick(true);
}

// Clicks are blocked right away, also while the delay before the fade is still running, so no
// chest can be opened on the way out.
void ChestRoomPanel::QuitPanel(float delay) {
    CanClick(false);
    Brindo::UI::MainSceneUIManager* manager = UIManager();
    const Brindo::UI::AUIPanel* root = manager ? manager->rootPanel() : nullptr;
    if (!root) return;
    // The level load waits for the callback, when the fade covers the room.
    manager->OpenPanelWithFade(root->GetType(), [this] { OnFadeInComplete(); }, delay, false, true);
}

void ChestRoomPanel::OnFadeInComplete() {
    if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
}

Platform::Coroutine ChestRoomPanel::HidePanelCR(float p_delay, bool p_instant) {
    // An instant hide skips the delay as well.
    if (p_instant) {
        OnHideFinished();
        co_return;
    }
    co_await Platform::WaitForSeconds{p_delay};
    OnHideFinished();
}

} // namespace Brindo::Scene::MainScene::UI
