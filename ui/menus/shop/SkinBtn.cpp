/*
 * Shows one catalogue item as a button and carries a click through to the save. SetButtonInfo ties
 * the button to its item and finds the index under which the save knows it; status, equipping and
 * unlocking all work from that index and the type. After an equip, a shared event makes the
 * buttons read their state again, so the old choice loses its marker as the new one gains it. An
 * unlock runs as a timed sequence, with clicks blocked from start to end.
 */
#include "ui/menus/shop/SkinBtn.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/tween/TransformTweens.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
    if (Platform::GameObject* go = object.get()) go->SetActive(active);
}

bool ActiveSelf(const Platform::Ref<Platform::GameObject>& object) {
    const Platform::GameObject* go = object.get();
    return go && go->activeSelf();
}

} // namespace

void SkinBtn::Awake() { m_updateAll = UpdateAllBtnAction.Subscribe([this] { UpdateBtnStatus(); }); }

void SkinBtn::OnDestroy() {
    m_updateAll.Cancel();
    m_click.Cancel();
    m_punch.Kill();
}

void SkinBtn::SetButtonInfo(const UnlockableContent& content, Brindo::UI::MainSceneUIManager* uiManager) {
    // Holds the address, not a copy, so the catalogue entry must outlive the button.
    m_content = &content;
    m_UIManager = uiManager;
    Brindo::UI::PushButton* button = m_pushBtn.get();
    if (button) button->icon(Platform::SpriteAtlas::Get(content.icon));
    m_type = content.unlockableContentType;
    const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
    const size_t category = size_t(m_type);
    if (category < categories.size())
        m_instantiateType = categories[category].unlockableContentInstantiationType;
    m_claimType = content.claimType;
    // Needs m_content and m_type, set above, and must come before UpdateBtnStatus, which asks the
    // save by this index.
    m_itemIndex = GetItemIndex();
    if (button) button->AdButton(false);
    UpdateBtnStatus();
    if (button) m_click = button->onClick.Subscribe([this] { OnClickBtn(); });
}

int32_t SkinBtn::GetItemIndex() const {
    if (!m_content) return 0;
    const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
    if (size_t(m_type) >= categories.size()) return 0;
    const auto& items = categories[size_t(m_type)].unlockableContentArray;
    // Compares addresses, not contents, so the button must have been given the catalogue's own
    // entry; a copy of it would come out as index 0.
    for (size_t i = 0; i < items.size(); ++i)
        if (&items[i] == m_content) return int32_t(i);
    return 0;
}

bool SkinBtn::IsEquiped() const {
    const auto& saved = ApplicationManager::datas().unlockableContentDataArray();
    return size_t(m_type) < saved.size() && saved[size_t(m_type)].currentUnlockableContentID == m_itemIndex;
}

bool SkinBtn::IsUnlocked() const { return ApplicationManager::datas().IsContentUnlocked(m_type, m_itemIndex); }

// Reads the save afresh each time, so it can be called whenever something may have changed. An
// unlocked item hides all the markers, whatever its claim type.
void SkinBtn::UpdateBtnStatus() {
    const bool unlocked = IsUnlocked();
    SetActive(m_infoContainer, unlocked);
    if (unlocked) {
        for (const auto* marker : {&m_lockContainer, &m_rvCache, &m_trophyCache, &m_missionContainer, &m_VIPContainer,
                                   &m_premiumContainer})
            SetActive(*marker, false);
    } else {
        SetActive(m_lockContainer, m_claimType == ClaimType::Shop);
        SetActive(m_rvCache, m_claimType == ClaimType::RV);
        SetActive(m_trophyCache, m_claimType == ClaimType::Tournament);
        SetActive(m_missionContainer, m_claimType == ClaimType::Mission);
    }
    SetActive(m_selector, IsEquiped());
}

void SkinBtn::EquipItem(bool equip) {
    if (equip) ApplicationManager::datas().SetCurrentUnlockableContent(m_type, m_itemIndex);
    // Raised even when nothing was equipped, so passing false just refreshes the buttons.
    UpdateAllBtnAction.Raise();
}

void SkinBtn::OnClickBtn() {
    // Comes before the equipped test, so that clicking the effect already equipped still plays its
    // preview again.
    if (m_instantiateType == UnlockableContentInstantiationType::FX &&
        (ActiveSelf(m_infoContainer) || ActiveSelf(m_rvCache) || ActiveSelf(m_trophyCache)))
        OnClickFxSkinBtn.Raise();
    if (IsEquiped()) return;
    if (IsUnlocked()) {
        EquipItem(true);
        return;
    }
    // Other locked items do nothing here on a click.
    if (m_claimType == ClaimType::RV) OnClickRV();
}

void SkinBtn::OnClickRV() {
    SetCanClickAction.Raise(false);
    // Saved before the sequence starts, so the item stays unlocked even if the sequence is cut
    // short.
    ApplicationManager::datas().UnlockContent(m_type, m_itemIndex);
    UnlockFxAndEquipNewItem();
}

void SkinBtn::UnlockFxAndEquipNewItem() {
    // A second call starts the sequence over instead of running two, whose waits and click
    // blocking would overlap.
    StopCoroutine(m_unlock);
    m_unlock = StartCoroutine(UnlockCR());
}

// The item is equipped after 0.7 s, the punch starts at 1.0 s and ends at 1.5 s, and clicks come
// back a frame later.
Platform::Coroutine SkinBtn::UnlockCR() {
    SetCanClickAction.Raise(false);
    SetActive(m_unlockFx, true);
    co_await Platform::WaitForSeconds{kUnlockFxWait};
    if (Platform::ParticleSystem* ps = m_unlockPS.get()) ps->Play();
    EquipItem(true);
    co_await Platform::WaitForSeconds{kEquipWait};
    // Ends an earlier punch first, as two would drive the same scale.
    m_punch.Kill(true);
    m_punch = Platform::TransformTweens::PunchScale(*transform(), glm::vec3(kPunch), kPunchDuration, kPunchVibrato,
                                                    kPunchElasticity);
    co_await Platform::WaitForSeconds{kPunchDuration};
    SetActive(m_unlockFx, false);
    co_await Platform::NextFrame{};
    SetCanClickAction.Raise(true);
}

} // namespace Brindo::Scene::MainScene::UI
