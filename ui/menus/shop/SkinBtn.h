#pragma once
#include <cstdint>

#include "data/CatalogueEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class GameObject;
class ParticleSystem;
}
namespace Brindo {
struct UnlockableContent;
}
namespace Brindo::UI {
class MainSceneUIManager;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// An item button of the shop: the item's icon with its state (locked with a marker for how
// it is obtained, unlocked, equipped), equipping on a click, claiming a reward-offer item at
// once, and the unlock sequence that ends with the item equipped. It talks to the shop only
// through its static notifications.
class SkinBtn : public Platform::Behaviour {
public:
    static constexpr float kUnlockFxWait = 0.7f;
    static constexpr float kEquipWait = 0.3f;
    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchDuration = 0.5f;
    static constexpr int kPunchVibrato = 3;
    static constexpr float kPunchElasticity = 0.3f;

    // Asks the shop to block (false) or allow (true) clicks.
    static inline Platform::Event<bool> SetCanClickAction;
    // Every living item button shows its state again.
    static inline Platform::Event<> UpdateAllBtnAction;
    // Asks the shop to spawn the effect preview again.
    static inline Platform::Event<> OnClickFxSkinBtn;

    // ---- authored ----
    Platform::Ref<Brindo::UI::PushButton> m_pushBtn;
    Platform::Ref<Platform::GameObject> m_selector;
    Platform::Ref<Platform::GameObject> m_infoContainer;
    Platform::Ref<Platform::GameObject> m_lockContainer;
    Platform::Ref<Platform::GameObject> m_rvCache;
    Platform::Ref<Platform::GameObject> m_trophyCache;
    Platform::Ref<Platform::GameObject> m_missionContainer;
    Platform::Ref<Platform::GameObject> m_premiumContainer;
    Platform::Ref<Platform::GameObject> m_VIPContainer;
    Platform::Ref<Platform::GameObject> m_unlockFx;
    Platform::Ref<Platform::ParticleSystem> m_unlockPS;

    // Fills the button; the shop calls it right after making the button.
    void SetButtonInfo(const UnlockableContent& content, Brindo::UI::MainSceneUIManager* uiManager);
    void UpdateBtnStatus();

    bool IsEquiped() const;
    bool IsUnlocked() const;
    bool CompareItem(const UnlockableContent& content) const { return m_content == &content; }
    // The item's first index in its category; 0 when the category doesn't hold it.
    int32_t GetItemIndex() const;

    void EquipItem(bool equip);
    void OnClickBtn();
    void OnClickRV();
    // The shop's random unlock: the unlock sequence, which equips the item.
    void UnlockFxAndEquipNewItem();

    const UnlockableContent* content() const { return m_content; }
    UnlockableContentType type() const { return m_type; }
    int32_t itemIndex() const { return m_itemIndex; }
    ClaimType claimType() const { return m_claimType; }
    bool unlocking() const { return m_unlock.running(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Coroutine UnlockCR();

    const UnlockableContent* m_content = nullptr;
    UnlockableContentType m_type = UnlockableContentType::TYPE1;
    UnlockableContentInstantiationType m_instantiateType = UnlockableContentInstantiationType::ON_CHARACTER;
    ClaimType m_claimType = ClaimType::Shop;
    int32_t m_itemIndex = 0;
    Platform::Ref<Brindo::UI::MainSceneUIManager> m_UIManager;
    Platform::CoroutineHandle m_unlock;
    Platform::Tween m_punch;
    Platform::Subscription m_updateAll, m_click;
};

} // namespace Brindo::Scene::MainScene::UI
