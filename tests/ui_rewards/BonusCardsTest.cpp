// The bonus cards after a win without three keys: the draw, the pick, the takes and the free
// reveals, and the way out.
#include "RewardsFixture.h"

#include <array>

#include "data/CatalogueRecords.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "ui/rewards/BonusCard.h"
#include "ui/rewards/BonusCardsPanel.h"

using namespace Brindo;
using Scene::MainScene::UI::BonusCard;
using Scene::MainScene::UI::BonusCardsPanel;
using Type = BonusCard::ECardRewardType;
namespace B = ButtonNames;

namespace {

// Drives the game from boot through a won level to the bonus cards panel, then checks it through
// taps, the saved balance and the panel's own objects. EnterWith makes that walk for the tests
// that need only a settled panel; the draw test skips it and calls SetCardsValue directly, and the
// long pay-out test makes the walk itself because it must unlock the items between boot and win.
// Balances and the equipped item are read before a take and compared after it, so those reads have
// to stay ahead of Take.
class BonusCardsTest : public RewardsFixture {
protected:
    // Amount arrays of one entry make a small card worth 50 and a big one 400, so sums can be
    // checked exactly. The caller's edit runs last and can override them. A failed ASSERT in here
    // returns from this helper only, and the calling test goes on.
    void EnterWith(const Edit& edit = {}) {
        BootOn({kShort, kJump}, [edit](GameConfig& config, GameAssets& assets) {
            config.ui.bonusCardGemSmallRewardAvailableArray = {50};
            config.ui.bonusCardGemBigRewardAvailableArray = {400};
            if (edit) edit(config, assets);
        });
        PlayToTheEnd();
        TapWhenShown(ApplicationManager::config().application.enableAds ? B::kCollectVIP : B::kCollect);
        ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "BonusCardsPanel"; }, 60 * 5));
        ASSERT_TRUE(StepUntilUsable(CardName(0)));
        Settle();
    }
    static BonusCardsPanel* cards() { return ui()->GetPanel<BonusCardsPanel>(); }
    static BonusCard* card(int i) { return cards()->m_bonusCardArray[size_t(i)].get(); }
    static std::string CardName(int i) { return std::string(B::kCardPrefix) + std::to_string(i); }
    static std::string FreeName(int i) { return std::string(B::kFreeRevealPrefix) + std::to_string(i); }
    float BannerHeight() const { return cards()->m_bannerMaskRectTfm->sizeDelta().y; }
    // Taps the get button once the zoomed card is there, and waits for the take to end.
    void Take() {
        TapWhenShown(B::kGetCard);
        app->StepSeconds(1.5);
    }
    static void UnlockEverything() {
        for (const auto& category : ApplicationManager::assets().unlockableContentInfoArray)
            for (const auto& item : category.unlockableContentArray) datas().UnlockContent(item);
    }
};

TEST_F(BonusCardsTest, ThePickedCardHoldsTheItemTheBigOrTheSmallAmountAtTheConfiguredRates) {
    BootOn({kShort}, [](GameConfig& config, GameAssets&) {
        // The item rate is applied first and the big rate to what is left: 0.2 for an item, 0.8 *
        // 0.4 = 0.32 for the big amount and 0.8 * 0.6 = 0.48 for the small one.
        config.ui.bonusCardItemDropRate = 0.2f;
        config.ui.bonusCardGemBestGemDropRate = 0.4f;
    });
    // The order matters: unlocking is not undone within the test, so the pass with items left has
    // to come first.
    for (const bool itemsLeft : {true, false}) {
        SCOPED_TRACE(itemsLeft ? "items left" : "no item left");
        if (!itemsLeft) UnlockEverything();
        // A fixed seed repeats the same draws on each run, which keeps the tolerances below from
        // failing by chance.
        Platform::Random::InitState(7);
        constexpr int kDraws = 4000;
        std::array<int, 3> picked{};
        for (int d = 0; d < kDraws; ++d) {
            const int pick = d % 3;
            cards()->SetCardsValue(pick);
            std::array<int, 3> held{};
            for (int i = 0; i < 3; ++i) ++held[size_t(card(i)->rewardType)];
            // One item (a second big amount without one), one big and one small amount.
            ASSERT_EQ(held[size_t(Type::SMALL_SOFT)], 1);
            ASSERT_EQ(held[size_t(Type::ITEM)] + held[size_t(Type::BIG_SOFT)], 2);
            ASSERT_EQ(held[size_t(Type::ITEM)], itemsLeft ? 1 : 0);
            ++picked[size_t(card(pick)->rewardType)];
        }
        const auto share = [&](Type t) { return double(picked[size_t(t)]) / kDraws; };
        if (itemsLeft) {
            // The spread of a share over 4000 draws is about sqrt(0.2 * 0.8 / 4000) = 0.006, so
            // 0.02 allows a little over three of them. Fewer draws would need wider limits.
            EXPECT_NEAR(share(Type::ITEM), 0.2, 0.02);
            EXPECT_NEAR(share(Type::BIG_SOFT), 0.32, 0.025);
        } else {
            EXPECT_NEAR(share(Type::BIG_SOFT), 0.2 + 0.32, 0.025) << "the item's place is a big amount";
        }
        EXPECT_NEAR(share(Type::SMALL_SOFT), 0.48, 0.025);
    }
}

TEST_F(BonusCardsTest, APickTurnsTheOthersTheGetPaysAndTheFreeRevealsTakeTheRestThenItLeaves) {
    // No item left, so the three cards are the big amount twice and the small one.
    BootOn({kShort, kJump}, [](GameConfig& config, GameAssets&) {
        config.ui.bonusCardGemSmallRewardAvailableArray = {50};
        config.ui.bonusCardGemBigRewardAvailableArray = {400};
    });
    // Has to precede the panel's draw, which gives an item as long as one is still locked.
    UnlockEverything();
    PlayToTheEnd();
    TapWhenShown(B::kCollectVIP);
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "BonusCardsPanel"; }, 60 * 5));
    ASSERT_TRUE(StepUntilUsable(CardName(1)));
    Settle();
    PressBack();
    EXPECT_EQ(Ui()["panel"], "BonusCardsPanel") << "the back key does nothing here";
    app->StepSeconds(1.0);  // the banner has unrolled
    const float banner = BannerHeight();

    Tap(CardName(1));
    app->StepSeconds(0.6);
    EXPECT_TRUE(card(0)->faceUp() && card(2)->faceUp()) << "the others turned where they lie";
    ASSERT_TRUE(StepUntilUsable(B::kGetCard, 120));
    // While the picked card is zoomed, the veil takes the touches meant for the others.
    int picks = 0;
    // Subscribed after the real pick, so the count starts at zero and only a tap that got through
    // the veil would raise it.
    auto picked = BonusCard::onClickAndRevealAction.Subscribe([&](int) { ++picks; });
    const nlohmann::json other = Button(CardName(0));
    ASSERT_TRUE(other.is_object());
    // The tap is aimed at the middle of the card's rectangle, x + width / 2 and y + height / 2, so
    // it lands on whatever lies on top there instead of being addressed to the card by name.
    TapAt(ScreenPoint({other["rect"]["x"].get<float>() + 0.5f * other["rect"]["width"].get<float>(),
                       other["rect"]["y"].get<float>() + 0.5f * other["rect"]["height"].get<float>()}));
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(cards()->currentCardSelected(), card(1));
    EXPECT_TRUE(card(1)->faceUp());
    EXPECT_TRUE(Button(std::string(B::kAutoEquip)).is_null()) << "coins, not an item";
    const uint64_t before = datas().softCurrency();
    const uint64_t pickedValue = uint64_t(card(1)->gemValue);
    Take();
    EXPECT_EQ(datas().softCurrency(), before + pickedValue);
    EXPECT_TRUE(card(1)->isClaimed);
    EXPECT_NEAR(BannerHeight(), banner + 100.0f, 0.5f);
    ASSERT_TRUE(StepUntilUsable(FreeName(0), 60));
    EXPECT_TRUE(Usable(FreeName(2)));
    EXPECT_TRUE(Button(std::string(FreeName(1))).is_null()) << "not under the card taken";
    EXPECT_FALSE(Button(std::string(B::kContinue)).is_null());

    for (const int i : {0, 2}) {
        Tap(FreeName(i));
        ASSERT_TRUE(StepUntilUsable(B::kGetCard, 120)) << i;
        EXPECT_EQ(cards()->currentCardSelected(), card(i));
        Take();
    }
    // Counted from the balance before the first take: the two big amounts and the small one, 850
    // in all, whichever card held which.
    EXPECT_EQ(datas().softCurrency(), before + 400 + 400 + 50);
    EXPECT_NEAR(BannerHeight(), banner + 100.0f, 0.5f) << "it grows once a showing";
    ASSERT_TRUE(StepUntilMenu()) << "the third card leaves without the continue button";
    EXPECT_EQ(game()->currentLevelIndex(), 1);
}

struct ItemCase {
    bool untick;
};
class ItemCard : public BonusCardsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemCard, UnlocksTheItemAndEquipsItUnlessTheTickIsTakenOff) {
    EnterWith([](GameConfig& config, GameAssets&) { config.ui.bonusCardItemDropRate = 1.0f; });  // the picked card
    Tap(CardName(0));
    ASSERT_TRUE(StepUntilUsable(B::kGetCard, 120));
    ASSERT_EQ(card(0)->rewardType, Type::ITEM);
    const UnlockableContent* item = cards()->currentItemReward();
    ASSERT_NE(item, nullptr);
    // Kept as an address, because the check at the end is about which catalogue entry is equipped,
    // and read before the take can change it.
    const UnlockableContent* equipped = &datas().GetCurrentUnlockableContent(item->unlockableContentType);
    ASSERT_TRUE(Usable(B::kAutoEquip));
    if (GetParam().untick) Tap(std::string(B::kAutoEquip));
    // The tick starts on: without a tap AutoEquip is true and untick false, after one tap they are
    // the other way round, so the two differ in both cases.
    EXPECT_NE(cards()->AutoEquip(), GetParam().untick);
    Take();
    EXPECT_TRUE(datas().IsContentUnlocked(*item));
    EXPECT_EQ(&datas().GetCurrentUnlockableContent(item->unlockableContentType), GetParam().untick ? equipped : item);
}

INSTANTIATE_TEST_SUITE_P(Tick, ItemCard, ::testing::Values(ItemCase{false}, ItemCase{true}),
                         [](const auto& info) { return std::string(info.param.untick ? "Unticked" : "Ticked"); });

TEST_F(BonusCardsTest, WithoutOffersItLeavesRightAfterTheFirstTake) {
    EnterWith([](GameConfig& config, GameAssets&) { config.application.enableAds = false; });
    Tap(CardName(2));
    ASSERT_TRUE(StepUntilUsable(B::kGetCard, 120));
    TapWhenShown(B::kGetCard);
    app->StepSeconds(1.0);
    EXPECT_TRUE(Button(FreeName(0)).is_null());
    ASSERT_TRUE(StepUntilMenu());
}

} // namespace
