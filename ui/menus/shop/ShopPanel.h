#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/CatalogueEnums.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPanel.h"
#include "ui/menus/shop/ShopTabContent.h"

namespace Platform {
class GameObject;
class ParticleSystem;
class Transform;
}
namespace Platform::UI {
class HorizontalLayoutGroup;
class RectTransform;
}
namespace Brindo {
class ShopPreviewContainer;
struct UnlockableContent;
struct UnlockableContentInfo;
}
namespace Brindo::InputControllers {
class SlideArea;
}
namespace Brindo::UI {
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

class PagePointManager;
class ShopTabBtn;
class SkinBtn;

// The shop: one tab per content category, each divided into pages of a row of reward-offer
// items, a row of premium and VIP items and a grid of the others; a random unlock of a locked
// item for coins, with a free-coins offer beside it when the coins are short; page arrows
// and dots; a 3D preview of the tab's equipped item above the buttons that turns by itself
// and under the finger. Opened over the main menu, back to it with the home button.
class ShopPanel : public Brindo::UI::AUIPanel {
public:
    static constexpr int kLayoutFrames = 2;       // frames between the steps of the tab layout
    static constexpr float kFxFirstDelay = 0.3f;  // before the effect preview's first period
    static constexpr const char* kShopLayerName = "Shop";
    static constexpr const char* kRandomUnlockNamePrefix = "Shop_UnlockRndBtn_";
    static constexpr const char* kItemNotFoundError = "unlockedItem not found in shop's custom lists";
    static constexpr const char* kButtonNotFoundError = "item not found in page";

    using SkinBtnPrefab = std::function<SkinBtn*(Platform::Transform* parent)>;
    using TabBtnPrefab = std::function<ShopTabBtn*(Platform::Transform* parent)>;

    // ---- authored ----
    Platform::Ref<Platform::UI::HorizontalLayoutGroup> m_horizontalLayoutGroup;
    Platform::Ref<Platform::Transform> m_tabBtnParent;
    bool m_showComingSoonTab = false;
    Platform::Ref<Platform::Transform> m_comingSoonTab;  // a child of the tab parent
    TabBtnPrefab m_shopTabBtnPrefab;
    Platform::Ref<PagePointManager> m_pagePointManager;
    Platform::Ref<Brindo::UI::PushButton> m_randomBuyBtn;
    Platform::Ref<Brindo::UI::PushButton> m_freeMoneyRVBtn;
    Platform::Ref<Brindo::UI::PushButton> m_leftArrowBtn, m_rightArrowBtn;
    Platform::Ref<Brindo::UI::PushButton> m_homeBtn;
    Platform::Ref<Platform::GameObject> m_bigSkinBtnLineContainer;
    Platform::Ref<Platform::Transform> m_RVSkinBtnParent;
    Platform::Ref<Platform::Transform> m_VIPSkinBtnParent;
    Platform::Ref<Platform::Transform> m_gridSkinBtnParent;
    SkinBtnPrefab m_skinBtnPrefab;
    int32_t m_btnCountPerPage = 10;

    // ---- authored: the preview ----
    Platform::Ref<ShopPreviewContainer> m_shopPreviewContainer;
    Platform::Ref<InputControllers::SlideArea> m_slideAreaPreview;
    Platform::Ref<Platform::UI::RectTransform> m_rawImgTfm;
    glm::vec3 m_previewRotationSpeed{0.0f};  // degrees per second
    float m_previewRotSensitivity = 1.0f;    // degrees per unit of drag
    float m_autoRotDelay = 2.5f;
    float m_previewFxSpawnFrq = 2.0f;
    Platform::Ref<Platform::ParticleSystem> m_equipPS;

    void Init() {}

    // ---- clicks ----
    void OnClickTabBtn(int32_t tabIndex);
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    void OnClickHomeBtn();

    // ---- pages ----
    void CreateAndShowPage(int32_t tabIndex);
    void CreateSkinButtons();
    void DestroyBtns();
    void UpdateRndBtnStatus();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void GainMoney();
    void SetCanClick(bool value) { CanClick(value); }

    // ---- the preview ----
    void ResizePreviewImg();
    void ReplaceCam(bool instant);
    void ResetPreviewRotAndActiveGOs();
    void UpdateInstantiatedPreviewItem(const UnlockableContent& item, bool playEquipEffect);
    void RestartFxPreview() { m_fxTimer = 0.0f; }
    void OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& item);
    static void SetLayerRecursively(Platform::GameObject* object);

    // ---- state ----
    int32_t currentTabIndex() const { return m_currentTabIndex; }
    int32_t currentPageIndex() const { return m_currentPageIndex; }
    int32_t currentTabPageCount() const { return m_currentTabPageCount; }
    int32_t currentPrice() const { return m_currentPrice; }
    const std::vector<Platform::Ref<SkinBtn>>& skinBtns() const { return m_skinBtns; }
    const std::vector<Platform::Ref<ShopTabBtn>>& tabBtns() const { return m_tabBtns; }
    const std::vector<ShopTabContent>& shopTabContentArray() const { return m_shopTabContentArray; }
    Platform::Transform* currentRotTfm() const { return m_currentRotTfm.get(); }
    float currentBlocRotTimer() const { return m_currentBlocRotTimer; }
    glm::vec3 manuallyRotation() const { return m_manuallyRotation; }
    bool fxCoroutineActive() const { return m_fxCoroutineActive; }
    float fxTimer() const { return m_fxTimer; }
    Platform::GameObject* placedPreviewItem(int32_t tabIndex) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void ResetToHiddenValue() override { AUIPanel::ResetToHiddenValue(); }
    Platform::Coroutine ShowPanelCR(float _delay, bool _instant) override;
    Platform::Coroutine HidePanelCR(float _delay, bool _instant) override;
    void OnHideFinished() override;

private:
    const UnlockableContentInfo* CurrentInfo() const;
    UnlockableContentInstantiationType InstantiationTypeOf(int32_t tabIndex) const;
    // Makes the buttons of items [first, first + count) of `items` under `parent`.
    void MakeButtons(const ShopTabContent::Items& items, size_t first, size_t count, Platform::Transform* parent,
                     const std::string& suffix);
    Platform::Coroutine TabLayoutCR();
    Platform::Coroutine FxTabCR();
    Platform::Coroutine WaitToChangeLayerCR(Platform::Ref<Platform::GameObject> object);
    // A new copy of the item's template under the current tab's item parent, put on the
    // preview's layer one frame later.
    Platform::GameObject* PlacePreviewCopy(const UnlockableContent& item);
    // The effect played again under the current tab's item parent: a copy of it that has
    // played to its end and switched itself off starts anew, else a new copy is placed.
    Platform::GameObject* SpawnFxCopy(const UnlockableContent& item);
    void TurnPreview();

    std::vector<Platform::Ref<ShopTabBtn>> m_tabBtns;
    std::vector<ShopTabContent> m_shopTabContentArray;
    std::vector<ShopTabContent::Items> m_classic_assets, m_RV_assets, m_VIP_assets;
    std::vector<Platform::Ref<SkinBtn>> m_skinBtns;
    int32_t m_currentTabIndex = 0;
    int32_t m_currentPageIndex = 0;
    int32_t m_currentTabPageCount = 0;
    int32_t m_currentPrice = 0;

    Platform::Tween m_camPosTween, m_camRotTween;
    Platform::Ref<Platform::Transform> m_currentRotTfm;
    glm::vec3 m_manuallyRotation{0.0f};
    float m_currentBlocRotTimer = 0.0f;
    std::vector<Platform::Ref<Platform::GameObject>> m_notOnCharacterItemPreviewGOArray;
    bool m_fxCoroutineActive = false;
    float m_fxTimer = 0.0f;
    const UnlockableContent* m_currentSelectedFx = nullptr;
    std::vector<Platform::Ref<Platform::GameObject>> m_fxCopies; // placed effects, playing or done

    Platform::Subscription m_canClick, m_fxClick, m_updateAll, m_equip;
    Platform::Subscription m_rightClick, m_leftClick, m_randomClick, m_freeMoneyClick, m_homeClick;
};

} // namespace Brindo::Scene::MainScene::UI
