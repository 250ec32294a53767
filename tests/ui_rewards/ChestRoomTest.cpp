// The chest room after a win with three keys: its chests, the best prize, the keys and the
// extra keys, and the way out.
#include "RewardsFixture.h"

#include <algorithm>

#include "data/CatalogueRecords.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/rewards/ChestBehaviour.h"
#include "ui/rewards/ChestRoomPanel.h"
#include "ui/rewards/ItemUnlockPopup.h"

using namespace Brindo;
using Scene::MainScene::UI::ChestBehaviour;
using Scene::MainScene::UI::ChestRoomPanel;
namespace B = ButtonNames;

namespace {

// Brings the game to the chest room by winning a level with three keys saved, then opens chests by
// tapping and compares the room's state, the saved keys and the balance. EnterWith makes the walk
// up to the moment when taps count; the test with all items unlocked makes it by hand, because the
// unlocking belongs between boot and win. Which chest holds the best prize is read from the room
// through BestChest and CoinChests, so no test relies on a fixed place. Open waits for the
// payment, while a bare Tap does not.
class ChestRoomTest : public RewardsFixture {
protected:
    // A won fixture level with three keys held, collected: the room, its intro over.
    void EnterWith(const Edit& edit = {}, bool bonusCards = true) {
        BootOn({kShort, kJump}, [edit, bonusCards](GameConfig& config, GameAssets& assets) {
            config.application.enableBonusCardPanel = bonusCards;
            // Eight different amounts for the eight chests beside the best one; being distinct,
            // they show up a doubled or missing amount when sorted.
            config.ui.chestSmallCoinsGainArray = {10, 20, 30, 40, 50, 60, 70, 80};
            if (edit) edit(config, assets);
        });
        // The keys go into the save after boot and before the win, since the win leads to this
        // room when three are held.
        datas().keyCount(3);
        PlayToTheEnd();
        TapWhenShown(ApplicationManager::config().application.enableAds ? B::kCollectVIP : B::kCollect);
        ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "ChestRoomPanel"; }, 60 * 5));
        // The chests take taps once the intro's keys have come.
        ASSERT_TRUE(app->StepUntil([] { return room()->CanClick(); }, 60 * 6));
        Settle();
    }
    static ChestRoomPanel* room() { return ui()->GetPanel<ChestRoomPanel>(); }
    static ChestBehaviour* chest(int i) { return room()->m_chestBehaviours[size_t(i)].get(); }
    static std::string Name(int i) { return std::string(B::kChestPrefix) + std::to_string(i); }
    // Gives -1 when no chest is marked, which must not reach chest(), where it would turn into a
    // huge index.
    static int BestChest() {
        for (int i = 0; i < 9; ++i)
            if (chest(i)->isBestReward()) return i;
        return -1;
    }
    // The first chests that are not the best one.
    std::vector<int> CoinChests(int count) const {
        // Eight of the nine chests qualify when one is best, so a larger count comes back short;
        // the callers ask for six at most.
        std::vector<int> out;
        for (int i = 0; i < 9 && int(out.size()) < count; ++i)
            if (!chest(i)->isBestReward()) out.push_back(i);
        return out;
    }
    void Open(int i) {
        Tap(Name(i));
        app->StepSeconds(0.6);  // its coins are paid half a second after it opens
    }
    static void UnlockEverything() {
        for (const auto& category : ApplicationManager::assets().unlockableContentInfoArray)
            for (const auto& item : category.unlockableContentArray) datas().UnlockContent(item);
    }
};

TEST_F(ChestRoomTest, WithNoItemLeftTheBestChestHoldsTheTopAmountAndTheOthersEachAmountOnce) {
    BootOn({kShort}, [](GameConfig& config, GameAssets&) { config.ui.chestSmallCoinsGainArray = {10, 20, 30, 40, 50, 60, 70, 80}; });
    UnlockEverything();
    datas().keyCount(3);
    PlayToTheEnd();
    TapWhenShown(B::kCollectVIP);
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "ChestRoomPanel"; }, 60 * 5)) << "also with bonus cards on";
    EXPECT_FALSE(room()->bestRewardIsItem());
    // 80 is the largest entry of the array and is used twice, here and once among the others: nine
    // chests share eight amounts.
    EXPECT_EQ(room()->m_coinsRewardText->text(), "80");
    EXPECT_TRUE(room()->m_coinsRewardHolder->activeSelf());
    EXPECT_FALSE(room()->m_skinRewardHolder->activeSelf());
    std::vector<int32_t> others;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(chest(i)->rewardType(), ChestBehaviour::RewardType::SOFTCURRENCY);
        if (chest(i)->isBestReward()) {
            EXPECT_EQ(chest(i)->coins(), 80);
        } else {
            others.push_back(chest(i)->coins());
        }
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST_F(ChestRoomTest, ThreeKeysThenTheExtraKeysOnceThenTheRoomLeavesByItselfWithNoKeyKept) {
    EnterWith();
    EXPECT_EQ(room()->remainingKeys(), 3);
    // All six are chosen before the first opening, so both rounds of keys are spent on different
    // chests and none of them starts the item popup.
    const std::vector<int> coins = CoinChests(6);
    uint64_t paid = 0;
    const uint64_t before = datas().softCurrency();
    for (int k = 0; k < 3; ++k) {
        paid += uint64_t(chest(coins[size_t(k)])->coins());
        Open(coins[size_t(k)]);
        // The save loses all three keys with the first opening; the room then goes by its own
        // remainingKeys.
        EXPECT_EQ(datas().keyCount(), 0) << "from the first chest on";
        EXPECT_TRUE(chest(coins[size_t(k)])->isRevealed());
    }
    EXPECT_EQ(datas().softCurrency(), before + paid);
    Tap(Name(coins[3]));  // no key left
    EXPECT_FALSE(chest(coins[3])->isRevealed());
    // The offer: its buttons come, the keys go.
    Settle();
    EXPECT_TRUE(Usable(B::kExtraKeys));
    EXPECT_TRUE(Usable(B::kChestNoThanks));
    EXPECT_FLOAT_EQ(room()->m_keyContainerCanvasGroup->alpha(), 0.0f);
    Tap(std::string(B::kExtraKeys));
    Settle();
    EXPECT_EQ(room()->remainingKeys(), 3);
    EXPECT_TRUE(Button(std::string(B::kExtraKeys)).is_null());
    EXPECT_FLOAT_EQ(room()->m_keyContainerCanvasGroup->alpha(), 1.0f);
    // Index 3 is the chest that refused the tap without a key; it opens now.
    for (int k = 3; k < 6; ++k) {
        paid += uint64_t(chest(coins[size_t(k)])->coins());
        Open(coins[size_t(k)]);
    }
    // Still measured from the balance on entry, so a chest paid twice in either round would show.
    EXPECT_EQ(datas().softCurrency(), before + paid);
    // No second offer: after the counter time and 0.7 s the fade takes the room away.
    EXPECT_TRUE(Button(std::string(B::kExtraKeys)).is_null());
    EXPECT_EQ(Ui()["panel"], "ChestRoomPanel");
    ASSERT_TRUE(StepUntilMenu());
    EXPECT_EQ(game()->currentLevelIndex(), 1);
    EXPECT_EQ(datas().keyCount(), 0);
}

TEST_F(ChestRoomTest, WithoutOffersTheThirdChestEndsTheRoomAndChestsOpenedInQuickSuccessionAllPay) {
    EnterWith([](GameConfig& config, GameAssets&) { config.application.enableAds = false; });
    const uint64_t before = datas().softCurrency();
    uint64_t paid = 0;
    for (int i : CoinChests(3)) {
        paid += uint64_t(chest(i)->coins());
        // Tap is used in place of Open, which would wait out each payment and lose the overlap
        // tested here.
        Tap(Name(i));  // before the last one has paid
    }
    app->StepSeconds(1.0);
    EXPECT_EQ(datas().softCurrency(), before + paid);
    EXPECT_TRUE(Button(std::string(B::kExtraKeys)).is_null());
    ASSERT_TRUE(StepUntilMenu());
    EXPECT_EQ(datas().keyCount(), 0);
}

TEST_F(ChestRoomTest, TheFirstRoomOffersTheConfiguredItemWhichCountsOnlyWhenClaimedAndLaterRoomsDrawAtRandom) {
    EnterWith([](GameConfig& config, GameAssets&) {
        config.ui.firstChestItemTypeIndex = 0;
        config.ui.firstChestItemIndex = 5;
    });
    const UnlockableContent& first = ApplicationManager::assets().unlockableContentInfoArray[0].unlockableContentArray[5];
    ASSERT_TRUE(room()->bestRewardIsItem());
    EXPECT_EQ(room()->winnable(), &first);
    EXPECT_TRUE(room()->m_skinRewardHolder->activeSelf());
    const int best = BestChest();
    ASSERT_GE(best, 0);
    EXPECT_EQ(chest(best)->skin(), &first);

    // Open steps 0.6 s, half of the 1.2 s the item takes, so the check mark is already there while
    // the popup is still to come.
    Open(best);
    EXPECT_TRUE(room()->m_bestRewardCheck->enabled());
    EXPECT_TRUE(Ui()["popup"].is_null()) << "the item comes 1.2 s after the chest opens";
    ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"] == "ItemUnlockPopup"; }, 60));
    EXPECT_EQ(room()->remainingKeys(), 2);
    EXPECT_FALSE(room()->CanClick()) << "the room waits for the popup";
    // Showing the item does not give it: it stays locked until the claim below, after which
    // haveGotFirstChestSkin is set too.
    EXPECT_FALSE(datas().IsContentUnlocked(first));
    TapWhenShown(B::kClaim);
    EXPECT_TRUE(datas().IsContentUnlocked(first));
    EXPECT_TRUE(datas().haveGotFirstChestSkin());
    ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"].is_null(); }, 120));
    ASSERT_TRUE(app->StepUntil([] { return room()->CanClick(); }, 30)) << "the key is counted once it has closed";

    // Once it is given, a later room's prize is drawn among the items still locked.
    room()->InitChests();
    ASSERT_TRUE(room()->bestRewardIsItem());
    // Sure without a fixed seed: the first item is unlocked by now, and only locked ones are
    // drawn.
    EXPECT_NE(room()->winnable(), &first);
    EXPECT_FALSE(datas().IsContentUnlocked(*room()->winnable()));
}

} // namespace
