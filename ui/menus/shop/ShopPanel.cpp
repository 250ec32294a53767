/*
 * Runs the shop's tabs, pages and purchases. Awake makes the tabs and, per content category, the
 * item lists that later code looks up by category index. Clicks on tabs, arrows and the random
 * unlock change the tab or page index and go through CreateAndShowPage, which rebuilds the item
 * buttons and refreshes the offer, tabs and page dots from those indices. Showing the panel takes
 * the same path, and hiding it destroys the item buttons. Whatever changes the balance here calls
 * UpdateRndBtnStatus afterwards, because the price and the offer's state are worked out only
 * there.
 */
#include "ui/menus/shop/ShopPanel.h"

#include <algorithm>
#include <string>

#include "app/ApplicationManager.h"
#include "app/ButtonNames.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/ShopPreviewContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/MainPanel.h"
#include "ui/menus/shop/PagePointManager.h"
#include "ui/menus/shop/ShopTabBtn.h"
#include "ui/menus/shop/SkinBtn.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Brindo::UI::PushButton;

constexpr const char* kRVSuffix = "Btn_RV";
constexpr const char* kVIPSuffix = "Btn_VIP";
constexpr const char* kGridSuffix = "Btn";

void SetActive(PushButton* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

template <class T>
void SetActive(const Platform::Ref<T>& ref, bool active) {
    // A GameObject is switched directly, anything else through the object it sits on; the choice
    // has to be made at compile time because only one branch compiles for a given type. An empty
    // reference is ignored.
    if (T* t = ref.get()) {
        if constexpr (std::is_same_v<T, Platform::GameObject>) t->SetActive(active);
        else t->gameObject()->SetActive(active);
    }
}

} // namespace

// ---- creation ----

void ShopPanel::Awake() {
    AUIPanel::Awake();
    ResizePreviewImg();
    const auto& categories = gameAssets().unlockableContentInfoArray;
    for (size_t i = 0; i < categories.size(); ++i) {
        ShopTabBtn* tab = m_shopTabBtnPrefab ? m_shopTabBtnPrefab(m_tabBtnParent.get()) : nullptr;
        if (!tab) continue;
        // The index given here is the category's place in the array. The click hands an index
        // back, and it ends up as m_currentTabIndex.
        tab->Init(int32_t(i));
        tab->gameObject()->name(std::string(ButtonNames::kShopTab) + std::to_string(i));
        tab->onClick = [this](int32_t index) { OnClickTabBtn(index); };
        m_tabBtns.emplace_back(tab);
    }
    if (PushButton* right = m_rightArrowBtn.get()) m_rightClick = right->onClick.Subscribe([this] { OnClickRightArrow(); });
    if (PushButton* left = m_leftArrowBtn.get()) m_leftClick = left->onClick.Subscribe([this] { OnClickLeftArrow(); });
    if (PushButton* random = m_randomBuyBtn.get())
        m_randomClick = random->onClick.Subscribe([this] { OnClickRandomUnlock(); });
    if (PushButton* free = m_freeMoneyRVBtn.get()) {
        m_freeMoneyClick = free->onClick.Subscribe([this] { OnClickFreeMoneyRV(); });
        free->Text(std::to_string(ApplicationManager::config().ui.softGainWithFreeRV));
    }
    if (PushButton* home = m_homeBtn.get()) m_homeClick = home->onClick.Subscribe([this] { OnClickHomeBtn(); });

    // The SkinBtn events are static and not tied to this panel, so OnDestroy has to cancel these
    // subscriptions; their callbacks capture `this`.
    m_canClick = SkinBtn::SetCanClickAction.Subscribe([this](bool value) { SetCanClick(value); });
    m_fxClick = SkinBtn::OnClickFxSkinBtn.Subscribe([this] { RestartFxPreview(); });
    // A claimed item counts towards the price of the next random unlock.
    m_updateAll = SkinBtn::UpdateAllBtnAction.Subscribe([this] {
        // An inactive shop can skip this, since the next showing works the price out again through
        // CreateAndShowPage.
        if (gameObject()->activeInHierarchy()) UpdateRndBtnStatus();
    });
    m_equip = GameDatas::onEquipUnlockableContent.Subscribe(
        [this](const UnlockableContent& item) { OnEquipUpdateInstantiatedPreviewItem(item); });

    // The arrays filled from here on have one entry per category, in catalogue order, so a single
    // tab index addresses them all. Adding or skipping an entry in just one of them would shift
    // its items to the wrong tab.
    m_shopTabContentArray.assign(categories.size(), ShopTabContent{});
    m_classic_assets.clear();
    m_RV_assets.clear();
    m_VIP_assets.clear();
    for (size_t i = 0; i < categories.size(); ++i) {
        m_shopTabContentArray[i].InitTabContent(categories[i], m_btnCountPerPage);
        m_classic_assets.push_back(m_shopTabContentArray[i].Classic_Assets());
        m_RV_assets.push_back(m_shopTabContentArray[i].RV_Assets());
        m_VIP_assets.push_back(m_shopTabContentArray[i].VIP_Assets());
    }
    m_notOnCharacterItemPreviewGOArray.assign(categories.size(), {});

    m_currentTabIndex = 0;
    m_currentTabPageCount = m_shopTabContentArray.empty() ? 0 : m_shopTabContentArray[0].pageCount;
    ResetToHiddenValue();
}

void ShopPanel::OnEnable() {
    StartCoroutine(TabLayoutCR());
    if (ShopPreviewContainer* stage = m_shopPreviewContainer.get()) stage->gameObject()->SetActive(true);
}

// Whoever switches the shop off (its hide, the manager at start), the stage goes with it.
void ShopPanel::OnDisable() {
    if (ShopPreviewContainer* stage = m_shopPreviewContainer.get()) stage->gameObject()->SetActive(false);
}

void ShopPanel::OnDestroy() {
    m_canClick.Cancel();
    m_fxClick.Cancel();
    m_updateAll.Cancel();
    m_equip.Cancel();
    m_rightClick.Cancel();
    m_leftClick.Cancel();
    m_randomClick.Cancel();
    m_freeMoneyClick.Cancel();
    m_homeClick.Cancel();
    m_camPosTween.Kill();
    m_camRotTween.Kill();
}

// The tabs are laid out once by the group, so later changes of their order only change
// which one is drawn on top.
Platform::Coroutine ShopPanel::TabLayoutCR() {
    if (Platform::Transform* comingSoon = m_comingSoonTab.get()) comingSoon->gameObject()->SetActive(m_showComingSoonTab);
    Platform::UI::HorizontalLayoutGroup* group = m_horizontalLayoutGroup.get();
    // The group is off while the order changes, on for a few frames to place the tabs in that
    // order, then off for good. Left on, it would move the current tab to the end of the row when
    // UpdateTabBtn makes it the last sibling.
    if (group) group->enabled(false);
    for (int i = 0; i < kLayoutFrames; ++i) co_await Platform::NextFrame{};
    for (const auto& ref : m_tabBtns)
        if (ShopTabBtn* tab = ref.get()) tab->transform()->SetAsLastSibling();
    if (Platform::Transform* comingSoon = m_comingSoonTab.get(); comingSoon && m_showComingSoonTab)
        comingSoon->SetAsLastSibling();
    for (int i = 0; i < kLayoutFrames; ++i) co_await Platform::NextFrame{};
    // The reference is read again after each wait, because the group may have been destroyed in
    // the meantime.
    if ((group = m_horizontalLayoutGroup.get())) group->enabled(true);
    for (int i = 0; i < kLayoutFrames; ++i) co_await Platform::NextFrame{};
    if ((group = m_horizontalLayoutGroup.get())) group->enabled(false);
}

// ---- showing and hiding ----

Platform::Coroutine ShopPanel::ShowPanelCR(float _delay, bool _instant) {
    CanClick(false);
    ReplaceCam(true);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    SetContainerVisible(true, _instant);
    // Neither index is reset on hiding, so the shop comes back on the tab and page it was left at.
    // The call also turns clicks on again, together with the new buttons.
    CreateAndShowPage(m_currentTabIndex);
    if (!_instant) co_await m_showDurationWFS;
    CanClick(true);
}

Platform::Coroutine ShopPanel::HidePanelCR(float _delay, bool _instant) {
    CanClick(false);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    SetContainerVisible(false, _instant);
    if (!_instant) co_await m_hideDurationWFS;
    OnHideFinished();
}

void ShopPanel::OnHideFinished() {
    AUIPanel::OnHideFinished();
    if (ShopPreviewContainer* stage = m_shopPreviewContainer.get()) stage->gameObject()->SetActive(false);
    DestroyBtns();
    // This ends the panel's coroutines wherever they stand. One that is stopped can't clear its
    // own flag, so the effect flag is cleared here.
    StopAllCoroutines();
    m_fxCoroutineActive = false;
}

// ---- pages ----

const UnlockableContentInfo* ShopPanel::CurrentInfo() const {
    const auto& categories = gameAssets().unlockableContentInfoArray;
    if (m_currentTabIndex < 0 || size_t(m_currentTabIndex) >= categories.size()) return nullptr;
    return &categories[size_t(m_currentTabIndex)];
}

// An index outside the catalogue counts as ON_CHARACTER, so callers need no range check of their
// own.
UnlockableContentInstantiationType ShopPanel::InstantiationTypeOf(int32_t tabIndex) const {
    const auto& categories = gameAssets().unlockableContentInfoArray;
    if (tabIndex < 0 || size_t(tabIndex) >= categories.size()) return UnlockableContentInstantiationType::ON_CHARACTER;
    return categories[size_t(tabIndex)].unlockableContentInstantiationType;
}

void ShopPanel::CreateAndShowPage(int32_t tabIndex) {
    // The index must be stored before the calls below, which read it instead of taking a
    // parameter. The page index is left as it is: a caller that wants another page sets it first.
    // A negative tab index turns into a huge size_t and so gets a page count of 0.
    m_currentTabIndex = tabIndex;
    m_currentTabPageCount =
        size_t(tabIndex) < m_shopTabContentArray.size() ? m_shopTabContentArray[size_t(tabIndex)].pageCount : 0;
    m_currentBlocRotTimer = 0.0f;
    ResetPreviewRotAndActiveGOs();
    CanClick(true);
    CreateSkinButtons();
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

void ShopPanel::MakeButtons(const ShopTabContent::Items& items, size_t first, size_t count, Platform::Transform* parent,
                            const std::string& suffix) {
    const UnlockableContentInfo* info = CurrentInfo();
    const std::string prefix = "Shop_" + std::string(info ? ToString(info->unlockableContentType) : "");
    auto* manager = dynamic_cast<Brindo::UI::MainSceneUIManager*>(UIManager());
    // The range is cut at the end of the list: with 23 items, a first of 20 and a count of 10,
    // items 20 to 22 get buttons. The number in an object's name is the item's place in the whole
    // list, not on the page.
    for (size_t i = first; i < first + count && i < items.size(); ++i) {
        SkinBtn* button = m_skinBtnPrefab ? m_skinBtnPrefab(parent) : nullptr;
        if (!button) return;
        button->SetButtonInfo(*items[i], manager);
        button->gameObject()->name(prefix + std::to_string(i) + suffix);
        m_skinBtns.emplace_back(button);
    }
}

void ShopPanel::CreateSkinButtons() {
    DestroyBtns();
    const size_t tab = size_t(m_currentTabIndex);
    if (tab >= m_shopTabContentArray.size()) return;
    // All three lists are paged by the same index but with their own step. With 10 grid buttons
    // per page, page 1 starts at grid item 10, while the other two rows start at item kRowSize.
    const size_t page = size_t(std::max(m_currentPageIndex, 0));
    const size_t row = size_t(ShopTabContent::kRowSize);
    const size_t grid = size_t(std::max(m_btnCountPerPage, 1));

    // A list longer than the page's first index has at least one item to show here. Otherwise the
    // parent is switched off, so a short list leaves no empty row on later pages. This row also
    // needs ads to be enabled.
    const bool rvShown = appConfig().enableAds && m_RV_assets[tab].size() > row * page;
    if (Platform::Transform* parent = m_RVSkinBtnParent.get()) {
        parent->gameObject()->SetActive(rvShown);
        if (rvShown) MakeButtons(m_RV_assets[tab], row * page, row, parent, kRVSuffix);
    }
    const bool vipShown = m_VIP_assets[tab].size() > row * page;
    if (Platform::Transform* parent = m_VIPSkinBtnParent.get()) {
        parent->gameObject()->SetActive(vipShown);
        if (vipShown) MakeButtons(m_VIP_assets[tab], row * page, row, parent, kVIPSuffix);
    }
    // The two rows share this container, so it stays on as long as either has items.
    SetActive(m_bigSkinBtnLineContainer, rvShown || vipShown);
    const bool gridShown = m_classic_assets[tab].size() > grid * page;
    if (Platform::Transform* parent = m_gridSkinBtnParent.get()) {
        parent->gameObject()->SetActive(gridShown);
        if (gridShown) MakeButtons(m_classic_assets[tab], grid * page, grid, parent, kGridSuffix);
    }
}

void ShopPanel::DestroyBtns() {
    for (const auto& ref : m_skinBtns)
        if (SkinBtn* button = ref.get()) {
            // Out of the layout at once; gone at the end of the frame.
            button->gameObject()->SetActive(false);
            Platform::Object::Destroy(button->gameObject());
        }
    // The list is emptied at once, although the objects live until the end of the frame, so a
    // search through m_skinBtns finds just the new page's buttons.
    m_skinBtns.clear();
}

void ShopPanel::UpdateRndBtnStatus() {
    PushButton* random = m_randomBuyBtn.get();
    PushButton* free = m_freeMoneyRVBtn.get();
    const UnlockableContentInfo* info = CurrentInfo();
    const GameDatas& datas = gameData();
    // With nothing left to unlock at random there is no price to show, and the free coins offer
    // goes too.
    if (!info || datas.RandomUnlockableContentRemainingCount(info->unlockableContentType) == 0) {
        SetActive(random, false);
        SetActive(free, false);
        return;
    }
    const size_t unlocked = datas.GetUnlockableContentSaveArray(info->unlockableContentType).size();
    // The first price holds while the save list has 0 or 1 entries of this type; from 2 on the
    // classic price applies.
    m_currentPrice = unlocked < 2 ? info->firstBuyPrice : info->classicBuyPrice;
    // The balance is 64-bit: a large one must not read as negative.
    const uint64_t balance = datas.softCurrency();
    // The price is tested for zero or less first, because a negative one cast to unsigned would
    // become enormous and look unaffordable.
    const bool affordable = m_currentPrice <= 0 || balance >= uint64_t(m_currentPrice);
    if (random) {
        random->gameObject()->name(kRandomUnlockNamePrefix + std::string(ToString(info->unlockableContentType)));
        random->Text(std::to_string(m_currentPrice));
        random->gameObject()->SetActive(true);
        random->isInteractable(affordable);
    }
    // Free coins are offered just when the balance is short: at a price of 500, a balance of 499
    // shows the offer and 500 hides it.
    SetActive(free, !affordable);
}

void ShopPanel::UpdateTabBtn() {
    for (const auto& ref : m_tabBtns) {
        ShopTabBtn* tab = ref.get();
        if (!tab) continue;
        const bool current = tab->typeIndex() == m_currentTabIndex;
        tab->IsInteractable(!current);
        // The last sibling is drawn on top, so the current tab overlaps its neighbours.
        if (current) tab->transform()->SetAsLastSibling();
    }
}

void ShopPanel::UpdatePagePoints() {
    // The arrows are hidden at the ends: with 3 pages, the left one on page 0 and the right one on
    // page 2.
    SetActive(m_leftArrowBtn, m_currentPageIndex != 0);
    SetActive(m_rightArrowBtn, m_currentPageIndex + 1 != m_currentTabPageCount);
    if (PagePointManager* points = m_pagePointManager.get()) {
        points->SetPageCount(m_currentTabPageCount);
        points->SetPageIndex(m_currentPageIndex);
    }
}

// ---- clicks ----

void ShopPanel::OnClickTabBtn(int32_t tabIndex) {
    // This has to be worked out before CreateAndShowPage overwrites m_currentTabIndex, as it
    // compares the old tab with the new one. The camera is replaced at once only between two
    // on-character tabs.
    const bool instant = InstantiationTypeOf(tabIndex) == UnlockableContentInstantiationType::ON_CHARACTER &&
                         InstantiationTypeOf(m_currentTabIndex) == UnlockableContentInstantiationType::ON_CHARACTER;
    // Another tab may have fewer pages, so the old page index can't be carried over.
    m_currentPageIndex = 0;
    CreateAndShowPage(tabIndex);
    ReplaceCam(instant);
}

void ShopPanel::OnClickRightArrow() {
    // Stepping wraps around: with 3 pages, right from page 2 leads to 0 and left from 0 leads to
    // 2. A tab without pages stays at 0.
    m_currentPageIndex = m_currentPageIndex + 1 >= m_currentTabPageCount ? 0 : m_currentPageIndex + 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::OnClickLeftArrow() {
    m_currentPageIndex = m_currentPageIndex <= 0 ? std::max(m_currentTabPageCount - 1, 0) : m_currentPageIndex - 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::OnClickRandomUnlock() {
    const UnlockableContentInfo* info = CurrentInfo();
    if (!info) return;
    GameDatas& datas = gameData();
    const UnlockableContentType type = info->unlockableContentType;
    // The price is the one UpdateRndBtnStatus last stored, so the player pays what the button
    // shows; a negative one counts as 0.
    const uint64_t price = uint64_t(std::max(m_currentPrice, 0));
    if (datas.softCurrency() < price) return;  // the button can't be used then
    const UnlockableContent* item =
        datas.RandomUnlockableContentRemainingCount(type) > 0 ? datas.UnlockRandomUnlockableContent(type, 0) : nullptr;
    const auto& classic = m_classic_assets[size_t(m_currentTabIndex)];
    // The search compares addresses, so it relies on the lists pointing at the same records that
    // the unlock returns.
    const auto found = std::find(classic.begin(), classic.end(), item);
    if (!item || found == classic.end()) {
        Platform::Log::Error(kItemNotFoundError);
        return;
    }
    // Integer division gives the page: with 10 buttons per page, item 23 is on page 2. The page
    // must be shown before the search below, which looks through the buttons just made.
    m_currentPageIndex = int32_t((found - classic.begin()) / std::max(m_btnCountPerPage, 1));
    CreateAndShowPage(m_currentTabIndex);
    SkinBtn* button = nullptr;
    for (const auto& ref : m_skinBtns)
        if (SkinBtn* b = ref.get(); b && b->CompareItem(*item)) button = b;
    if (!button) {
        Platform::Log::Error(kButtonNotFoundError);
        return;
    }
    // The coins go only for an item that was unlocked and is shown.
    ApplicationManager::RemoveSoftCurrency(price);
    button->UnlockFxAndEquipNewItem();
    // CreateAndShowPage refreshed the offer before the coins were taken, so it has to be checked
    // again against the smaller balance.
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickFreeMoneyRV() { GainMoney(); }

void ShopPanel::GainMoney() {
    ApplicationManager::AddSoftCurrency(ApplicationManager::config().ui.softGainWithFreeRV);
    // The added coins may now cover the price, which enables the random unlock and hides the free
    // offer.
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickHomeBtn() {
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->OpenPanel<MainPanel>(0.0f, false, true, false, false, true);
}

} // namespace Brindo::Scene::MainScene::UI
