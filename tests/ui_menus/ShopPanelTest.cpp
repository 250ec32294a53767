// The shop's tabs and pages, its random unlock, free coins and item buttons.
#include "ShopFixture.h"

#include <limits>

#include "ui/framework/PushButton.h"
#include "ui/menus/shop/PagePoint.h"
#include "ui/menus/shop/PagePointManager.h"
#include "ui/menus/shop/ShopTabBtn.h"

using namespace Brindo;

namespace {

// An item's place in a claim list is its index in the category, so in {S, M, RV} the mission item
// is Item(tab, 1).
constexpr ClaimType S = ClaimType::Shop, RV = ClaimType::RV, T = ClaimType::Tournament, M = ClaimType::Mission,
                    P = ClaimType::Premium, V = ClaimType::VIP;

// The name ends in the category's type, so this button belongs to the first tab; the third tab's
// ends in TYPE3.
const std::string kRandom = "Shop_UnlockRndBtn_TYPE1";
const std::string kFree(ButtonNames::kShopFreeCoins);
const std::string kLeft(ButtonNames::kShopLeftArrow);
const std::string kRight(ButtonNames::kShopRightArrow);

// Here i counts through the tab's whole sorted grid, not the page or the catalogue: the second
// page starts at Grid(10). The first tab's type number runs into it, so Grid(12) is
// "Shop_TYPE112Btn".
std::string Grid(int i) { return "Shop_TYPE1" + std::to_string(i) + "Btn"; }
// Counted across pages as well, and apart from the grid: the third reward-offer item is RowRV(2),
// although it stands alone on the second page.
std::string RowRV(int i) { return Grid(i) + "_RV"; }
std::string RowVIP(int i) { return Grid(i) + "_VIP"; }

// 3 reward-offer items, 1 VIP item and 25 for the grid (20 bought, 3 mission, 2 tournament),
// mixed as an author would list them.
std::vector<ClaimType> PageExample() {
    // Catalogue indices by claim: bought 0, 4, 8; mission 1, 7, 11; reward offer 2, 6, 9;
    // tournament 3, 10; VIP 5. The expectations on the sorted lists rest on these places.
    std::vector<ClaimType> claims = {S, M, RV, T, S, V, RV, M, S, RV, T, M};
    // These take indices 12 to 28 and bring the bought items to 3 + 17 = 20, enough to fill two
    // grid pages of 10.
    for (int i = 0; i < 17; ++i) claims.push_back(S);
    return claims;
}

class ShopPanelTest : public ShopFixture {};

TEST_F(ShopPanelTest, ATabIsSortedIntoPagesOfItsRowsAndGrid) {
    OpenShop(Items(0, PageExample()));
    const auto& content = shop()->shopTabContentArray()[0];
    // The list that needs the most pages sets the count: 25 grid items at 10 a page need 3, while
    // 3 reward offers at 2 a page need 2 and the VIP item 1.
    ASSERT_EQ(content.pageCount, 3);
    ASSERT_EQ(content.Classic_Assets().size(), 25u);
    // The bought items first, then the mission items, then the tournament ones, each in
    // catalogue order.
    EXPECT_EQ(content.Classic_Assets()[0], &Item(0, 0));
    // Items 0, 4 and 8 are the bought ones in the mixed part, so the fourth is the first of the
    // added run, 12.
    EXPECT_EQ(content.Classic_Assets()[3], &Item(0, 12));
    // The 20 bought items fill places 0 to 19, the mission items 20 to 22 and the tournament ones
    // 23 and 24.
    EXPECT_EQ(content.Classic_Assets()[20], &Item(0, 1));
    EXPECT_EQ(content.Classic_Assets()[22], &Item(0, 11));
    EXPECT_EQ(content.Classic_Assets()[23], &Item(0, 3));
    EXPECT_EQ(content.Classic_Assets()[24], &Item(0, 10));
    EXPECT_EQ(content.RV_Assets(), (std::vector<const UnlockableContent*>{&Item(0, 2), &Item(0, 6), &Item(0, 9)}));

    struct Page {
        std::vector<std::string> names;
        bool rv, vip, left, right;
    };
    std::vector<Page> pages(3);
    // PageNames is compared in order, so names go in as reward offers, then VIP, then grid.
    pages[0].names = {RowRV(0), RowRV(1), RowVIP(0)};
    for (int i = 0; i < 10; ++i) pages[0].names.push_back(Grid(i));
    pages[0].rv = pages[0].vip = pages[0].right = true;
    pages[1].names = {RowRV(2)};
    for (int i = 10; i < 20; ++i) pages[1].names.push_back(Grid(i));
    pages[1].rv = pages[1].left = pages[1].right = true;
    for (int i = 20; i < 25; ++i) pages[2].names.push_back(Grid(i));
    pages[2].left = true;

    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        if (p > 0) Tap(kRight);
        ASSERT_EQ(shop()->currentPageIndex(), p);
        EXPECT_EQ(PageNames(), pages[size_t(p)].names);
        EXPECT_EQ(shop()->m_RVSkinBtnParent->gameObject()->activeSelf(), pages[size_t(p)].rv);
        EXPECT_EQ(shop()->m_VIPSkinBtnParent->gameObject()->activeSelf(), pages[size_t(p)].vip);
        // The container of both rows stays on while either has a button; the second page shows it
        // with a reward offer but no VIP item.
        EXPECT_EQ(shop()->m_bigSkinBtnLineContainer->activeSelf(), pages[size_t(p)].rv || pages[size_t(p)].vip);
        EXPECT_EQ(Shown(kLeft), pages[size_t(p)].left);
        EXPECT_EQ(Shown(kRight), pages[size_t(p)].right);
        // One dot per page, the page's own filled once its growth has played.
        app->StepSeconds(0.6);
        const auto& dots = shop()->m_pagePointManager->points();
        ASSERT_EQ(dots.size(), 3u);
        for (int d = 0; d < 3; ++d) {
            EXPECT_TRUE(dots[size_t(d)]->gameObject()->activeSelf());
            EXPECT_EQ(dots[size_t(d)]->IsCurrent(), d == p) << d;
            EXPECT_FLOAT_EQ(dots[size_t(d)]->m_inner->localScale().x, d == p ? 1.0f : 0.0f) << d;
        }
    }
    // The grid's buttons show their items in list order.
    EXPECT_TRUE(shop()->skinBtns()[0]->CompareItem(*content.Classic_Assets()[20]));

    // The arrows go round: past the last page to the first, before the first to the last.
    shop()->OnClickRightArrow();
    // The handler is called directly because the last page hides the right arrow, as the first
    // hides the left one.
    EXPECT_EQ(shop()->currentPageIndex(), 0);
    shop()->OnClickLeftArrow();
    EXPECT_EQ(shop()->currentPageIndex(), 2);
}

TEST_F(ShopPanelTest, WithoutRewardOffersTheirRowNeverShowsButItsItemsStillMakePages) {
    OpenShop(Items(0, {S, RV, RV, RV, RV, RV}, [](GameConfig& c, GameAssets&) { c.application.enableAds = false; }));
    // Five reward offers at two a page still count as three pages, although the one grid item
    // needs only one.
    ASSERT_EQ(shop()->currentTabPageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        // Starting on page 0, the three clicks visit pages 1, 2 and, by going round, 0. Each page
        // is checked once and the loop ends on the first, which holds the only grid button.
        shop()->OnClickRightArrow();
        EXPECT_FALSE(shop()->m_RVSkinBtnParent->gameObject()->activeSelf()) << p;
        EXPECT_FALSE(shop()->m_bigSkinBtnLineContainer->activeSelf()) << p;
    }
    EXPECT_EQ(PageNames(), std::vector<std::string>{Grid(0)});
    EXPECT_FALSE(Shown(kFree)) << "the free coins are a reward offer too";
}

TEST_F(ShopPanelTest, TheRandomUnlockCostsTheFirstPriceWhileOnlyTheFirstItemIsOwnedAndIsUsableFromItsPrice) {
    OpenShop();
    const UnlockableContentInfo& outfits = ApplicationManager::assets().unlockableContentInfoArray[0];
    struct Case {
        // Item 0 is owned without being listed, so an empty list means that only the first item is
        // owned.
        std::vector<int32_t> owned;
        int32_t price;
    };
    // One further item is enough to leave the first price; owning more doesn't change it again.
    for (const Case& c : {Case{{}, outfits.firstBuyPrice}, Case{{2}, outfits.classicBuyPrice},
                          Case{{1, 2, 4}, outfits.classicBuyPrice}}) {
        SCOPED_TRACE(c.owned.size());
        Own(0, c.owned);
        // Both sides of the limit are tried: price - 1 must leave the unlock unusable and offer
        // the free coins, the exact price must do the reverse.
        datas().softCurrency(uint64_t(c.price) - 1);
        Rebuild();
        EXPECT_EQ(shop()->currentPrice(), c.price);
        EXPECT_EQ(Button(kRandom)["text"], std::to_string(c.price));
        EXPECT_TRUE(Shown(kRandom));
        EXPECT_FALSE(Usable(kRandom)) << "one coin short";
        EXPECT_TRUE(Shown(kFree));
        datas().softCurrency(uint64_t(c.price));
        Rebuild();
        EXPECT_TRUE(Usable(kRandom));
        EXPECT_FALSE(Shown(kFree));
    }

    // The free coins are granted at once, and both buttons are looked at again.
    Own(0, {});
    datas().softCurrency(uint64_t(outfits.firstBuyPrice) - 1);
    Rebuild();
    ASSERT_TRUE(Usable(kFree));
    Tap(kFree);
    // The balance was one short, so a gain of a single coin would already make the unlock usable.
    // No Rebuild follows the tap: the panel has to refresh both buttons itself.
    EXPECT_EQ(datas().softCurrency(), uint64_t(outfits.firstBuyPrice) - 1 + ApplicationManager::config().ui.softGainWithFreeRV);
    EXPECT_TRUE(Usable(kRandom));
    EXPECT_FALSE(Shown(kFree));

    // A claimed free item is owned as well: the next unlock costs the classic price, which
    // the coins no longer reach.
    ASSERT_LT(datas().softCurrency(), uint64_t(outfits.classicBuyPrice));
    // This claim costs no coins but adds a second owned item, so the price moves from
    // firstBuyPrice to classicBuyPrice while the balance stays where the free coins left it.
    Tap(RowRV(0));
    WaitUnlock();
    EXPECT_EQ(shop()->currentPrice(), outfits.classicBuyPrice);
    EXPECT_EQ(Button(kRandom)["text"], std::to_string(outfits.classicBuyPrice));
    EXPECT_FALSE(Usable(kRandom));
    EXPECT_TRUE(Shown(kFree));
}

TEST_F(ShopPanelTest, BalancesBeyondThirtyOneBitsStillBuy) {
    OpenShop();
    // Each balance breaks a different narrowing: 2^31 turns negative as a signed 32-bit number,
    // 2^32 + 5 is cut to 5 in 32 bits, and 2^63 turns negative as a signed 64-bit number.
    for (uint64_t balance : {uint64_t(1) << 31, (uint64_t(1) << 32) + 5, uint64_t(std::numeric_limits<int64_t>::max()) + 1}) {
        datas().softCurrency(balance);
        Rebuild();
        EXPECT_TRUE(Usable(kRandom)) << balance;
        EXPECT_FALSE(Shown(kFree)) << balance;
    }
    // The loop leaves the balance at 2^63, so the purchase is checked with the largest of the
    // three values.
    const uint64_t before = datas().softCurrency();
    // Read before the tap, since owning one more item can change the price of the next unlock.
    const int32_t price = shop()->currentPrice();
    Tap(kRandom);
    EXPECT_EQ(datas().softCurrency(), before - uint64_t(price));
}

TEST_F(ShopPanelTest, TheRandomUnlockJumpsToTheNewItemsPageEquipsItAndTakesThePrice) {
    // With a single claim type the grid keeps catalogue order, so item 23 sits at place 23, on
    // page 23 / 10 = 2.
    std::vector<ClaimType> claims = Repeat(S, 25);
    OpenShop(Items(0, claims));
    // Everything owned but item 23, on the last page.
    std::vector<int32_t> owned;
    // Item 0 is left out because it's owned anyway. With 23 the only locked item, the random draw
    // has one possible result and the test needs no seed.
    for (int32_t i = 1; i < 25; ++i)
        if (i != 23) owned.push_back(i);
    Own(0, owned);
    datas().softCurrency(5000);
    Rebuild();
    ASSERT_EQ(shop()->currentPageIndex(), 0);
    const int32_t price = shop()->currentPrice();
    ASSERT_TRUE(Usable(kRandom));
    Tap(kRandom);
    // Page, ownership and coins are checked before WaitUnlock: they have to change with the tap
    // itself, not at the end of the sequence.
    EXPECT_EQ(shop()->currentPageIndex(), 2);
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::TYPE1, 23));
    EXPECT_EQ(datas().softCurrency(), uint64_t(5000 - price));
    // Looked up after the tap, because item 23 has no button on the first page.
    SkinBtn* unlocked = PageButton(Item(0, 23));
    ASSERT_NE(unlocked, nullptr);
    EXPECT_TRUE(unlocked->unlocking());
    EXPECT_FALSE(shop()->CanClick()) << "clicks wait for the sequence";
    // The last locked item bought: neither the unlock nor the free coins are offered.
    EXPECT_FALSE(Shown(kRandom));
    EXPECT_FALSE(Shown(kFree));
    WaitUnlock();
    EXPECT_TRUE(shop()->CanClick());
    EXPECT_EQ(datas().unlockableContentDataArray()[0].currentUnlockableContentID, 23);
    // The pointer from before the wait is used again, so the sequence has to finish on the same
    // button and not remake the page.
    EXPECT_TRUE(unlocked->m_selector->activeSelf());
}

TEST_F(ShopPanelTest, ARandomUnlockThatFindsNoItemKeepsTheCoins) {
    OpenShop(Items(0, {S, S, S}));
    datas().softCurrency(5000);
    Rebuild();
    // The page's buttons can't be made: the unlocked item isn't on the page.
    const ShopPanel::SkinBtnPrefab prefab = shop()->m_skinBtnPrefab;
    // With no button made, the lookup of the drawn item's button fails. The price may therefore be
    // taken only after that lookup has succeeded.
    shop()->m_skinBtnPrefab = [](Platform::Transform*) -> SkinBtn* { return nullptr; };
    shop()->OnClickRandomUnlock();
    EXPECT_TRUE(log.Contains(ShopPanel::kButtonNotFoundError));
    EXPECT_EQ(datas().softCurrency(), 5000u);
    // Put back before the next Rebuild, which has to make real buttons again.
    shop()->m_skinBtnPrefab = prefab;

    // Nothing left to unlock.
    Own(0, {1, 2});
    // Item 0 is owned already, so adding 1 and 2 completes the category of three.
    Rebuild();
    EXPECT_FALSE(Shown(kRandom));
    // The button is hidden by now, so the handler is called directly to reach its own check for an
    // empty draw.
    shop()->OnClickRandomUnlock();
    EXPECT_TRUE(log.Contains(ShopPanel::kItemNotFoundError));
    EXPECT_EQ(datas().softCurrency(), 5000u);
}

TEST_F(ShopPanelTest, AClickOnAnItemDoesWhatItsClaimTypeAndStateAllow) {
    // One item for each claim type, with the type's place as its index; item 7 is a bought one
    // that is owned below, for the equip part.
    OpenShop(Items(0, {S, S, RV, T, M, P, V, S}));
    Own(0, {7});
    Rebuild();
    struct Case {
        int item;
        bool unlocks;  // at once, as a reward offer
        // The name of the one marker object that should be on. Premium and VIP items share "VIP".
        std::string marker;
    };
    // The reward offer comes last because claiming it equips it, and the part after the loop needs
    // item 2 as the equipped item.
    for (const Case& c : {Case{1, false, "Lock"}, Case{3, false, "Trophy"}, Case{4, false, "Mission"},
                          Case{5, false, "VIP"}, Case{6, false, "VIP"}, Case{2, true, "Free"}}) {
        SCOPED_TRACE(c.item);
        SkinBtn* button = PageButton(Item(0, c.item));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->m_infoContainer->activeSelf());
        // All five markers are compared, so a second one left on fails as well as a missing one.
        for (const auto* marker : {&button->m_lockContainer, &button->m_rvCache, &button->m_trophyCache,
                                   &button->m_missionContainer, &button->m_VIPContainer})
            EXPECT_EQ((*marker)->activeSelf(), (*marker)->name() == c.marker) << (*marker)->name();
        Tap(button->gameObject()->name());
        EXPECT_EQ(datas().IsContentUnlocked(UnlockableContentType::TYPE1, c.item), c.unlocks);
        if (!c.unlocks) {
            // A refused click must start no sequence, or the next case's tap would be blocked.
            EXPECT_TRUE(shop()->CanClick());
            continue;
        }
        EXPECT_FALSE(shop()->CanClick());
        WaitUnlock();
        EXPECT_TRUE(shop()->CanClick());
        EXPECT_EQ(datas().unlockableContentDataArray()[0].currentUnlockableContentID, c.item);
        EXPECT_TRUE(button->m_infoContainer->activeSelf());
        EXPECT_FALSE(button->m_rvCache->activeSelf());
    }

    // An owned item is equipped by a click, and every button shows it at once.
    SkinBtn* owned = PageButton(Item(0, 7));
    // Item 2 was equipped by the last case of the loop.
    SkinBtn* previous = PageButton(Item(0, 2));
    ASSERT_TRUE(previous->m_selector->activeSelf());
    Tap(owned->gameObject()->name());
    EXPECT_EQ(datas().unlockableContentDataArray()[0].currentUnlockableContentID, 7);
    EXPECT_TRUE(owned->m_selector->activeSelf());
    EXPECT_FALSE(previous->m_selector->activeSelf());
    // A click on the equipped item changes nothing.
    int equips = 0;
    // Subscribed after item 7 was equipped, so only the second click on it can count.
    Platform::Subscription counting = GameDatas::onEquipUnlockableContent.Subscribe([&](const UnlockableContent&) { ++equips; });
    Tap(owned->gameObject()->name());
    EXPECT_EQ(equips, 0);
}

TEST_F(ShopPanelTest, AnEffectsItemClickRestartsThePreviewWhenItShowsItsInfoOrAClaimMarker) {
    OpenShop(Items(2, {S, S, RV, T, M, V, S}));
    Tap(std::string(ButtonNames::kShopTab) + "2");
    Own(2, {1});
    // Equipped through the data and not by a click, which leaves item 0 owned but not equipped for
    // the second case.
    datas().unlockableContentDataArray()[2].currentUnlockableContentID = 1;
    Rebuild();
    int restarts = 0;
    Platform::Subscription counting = SkinBtn::OnClickFxSkinBtn.Subscribe([&] { ++restarts; });
    struct Case {
        int item;
        int restarts;
    };
    // The equipped one, an owned one, tournament, mission, VIP, a locked bought one.
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{3, 1}, Case{4, 0}, Case{5, 0}, Case{6, 0}}) {
        // Reset for each case, as the same counter serves all the clicks.
        restarts = 0;
        SkinBtn* button = PageButton(Item(2, c.item));
        ASSERT_NE(button, nullptr) << c.item;
        button->OnClickBtn();
        EXPECT_EQ(restarts, c.restarts) << c.item;
    }
    restarts = 0;
    // Kept for last, since claiming a reward offer starts an unlock sequence that holds back other
    // clicks.
    PageButton(Item(2, 2))->OnClickBtn();
    EXPECT_EQ(restarts, 1) << "a locked reward-offer item";
}

TEST_F(ShopPanelTest, AnEmptyCategoryHasNoPageAndItsRightArrowStaysOnTheFirst) {
    OpenShop([](GameConfig&, GameAssets& assets) { assets.unlockableContentInfoArray[2].unlockableContentArray.clear(); });
    Tap(std::string(ButtonNames::kShopTab) + "2");
    EXPECT_EQ(shop()->currentTabIndex(), 2);
    // The current index is still 0 with a count of 0, so code that goes round the pages can't take
    // a remainder by the count or step to count - 1.
    EXPECT_EQ(shop()->currentTabPageCount(), 0);
    EXPECT_TRUE(PageNames().empty());
    EXPECT_FALSE(shop()->m_gridSkinBtnParent->gameObject()->activeSelf());
    EXPECT_FALSE(shop()->m_bigSkinBtnLineContainer->activeSelf());
    EXPECT_FALSE(Shown("Shop_UnlockRndBtn_TYPE3"));
    EXPECT_FALSE(Shown(kLeft));
    for (const auto& dot : shop()->m_pagePointManager->points()) EXPECT_FALSE(dot->gameObject()->activeSelf());
    // Unlike the left arrow, the right one stays up with no pages, so a player can tap it.
    ASSERT_TRUE(Shown(kRight));
    Tap(kRight);
    EXPECT_EQ(shop()->currentPageIndex(), 0);
    app->StepSeconds(3.0);  // the effect preview has nothing to show
}

TEST_F(ShopPanelTest, TheTabsKeepTheirPlacesInCategoryOrderWhicheverIsCurrent) {
    OpenShop();
    // Measures where a tab lies on the screen, not its sibling index, which changes when the tab
    // becomes current.
    auto left = [](int i) { return Platform::UI::RectTransform::From(shop()->tabBtns()[size_t(i)]->transform())->screenRect().x; };
    const std::vector<float> places = {left(0), left(1), left(2)};
    EXPECT_LT(places[0], places[1]);
    EXPECT_LT(places[1], places[2]);
    // The current tab is drawn last, over the others, without moving.
    for (int tab : {2, 1, 0}) {
        Tap(std::string(ButtonNames::kShopTab) + std::to_string(tab));
        // Gives the layout frames to run after the sibling order changed; one that followed that
        // order would have moved the tabs by now.
        app->Step(2);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(left(i), places[size_t(i)]) << "tab " << i << " after " << tab;
    }
    EXPECT_FALSE(shop()->m_comingSoonTab->gameObject()->activeSelf());

    // When shown, the tab of categories to come is laid out after them.
    Tap(std::string(ButtonNames::kShopHome));
    Settle();
    // Set while the shop is closed, so the next opening lays out its tabs with the flag on.
    shop()->m_showComingSoonTab = true;
    Tap(std::string(ButtonNames::kShop));
    Settle();
    ASSERT_TRUE(shop()->m_comingSoonTab->gameObject()->activeSelf());
    EXPECT_GT(Platform::UI::RectTransform::From(shop()->m_comingSoonTab.get())->screenRect().x, left(2));
}

TEST_F(ShopPanelTest, TabsSwitchCategoriesAndTheShopKeepsItsPlaceUntilTheHomeButtonLeavesIt) {
    OpenShop();
    // The current tab's button is the one that can't be used, so this also tells which tab is
    // selected.
    auto tabUsable = [](int i) { return Usable(std::string(ButtonNames::kShopTab) + std::to_string(i)); };
    EXPECT_FALSE(tabUsable(0));
    EXPECT_TRUE(tabUsable(1));
    Tap(std::string(ButtonNames::kShopTab) + "1");
    EXPECT_EQ(shop()->currentTabIndex(), 1);
    EXPECT_FALSE(tabUsable(1));
    EXPECT_TRUE(tabUsable(0));
    EXPECT_TRUE(Shown("Shop_TYPE20Btn"));
    // Later siblings are drawn over earlier ones, so the current tab must be the parent's last
    // child.
    EXPECT_TRUE(shop()->tabBtns()[1]->transform()->GetSiblingIndex() ==
                int(shop()->m_tabBtnParent->childCount()) - 1) << "drawn over the others";

    Tap(std::string(ButtonNames::kShopHome));
    Settle();
    EXPECT_EQ(Ui()["panel"], "MainPanel");
    EXPECT_FALSE(shop()->gameObject()->activeSelf());
    EXPECT_TRUE(shop()->skinBtns().empty()) << "the page's buttons go with the shop";
    Tap(std::string(ButtonNames::kShop));
    Settle();
    // The tab index outlives the buttons: the shop reopens on tab 1 and makes that page's buttons
    // anew.
    EXPECT_EQ(shop()->currentTabIndex(), 1);
    EXPECT_TRUE(Shown("Shop_TYPE20Btn"));
}

} // namespace
