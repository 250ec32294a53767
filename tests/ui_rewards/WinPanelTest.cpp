// The win panel after a won fixture level: amounts, the collects, the no-thanks button and
// where the player goes next.
#include "RewardsFixture.h"

#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

using namespace Brindo;
namespace B = ButtonNames;

namespace {

// Every test here wins the short level through WinWith, with the jump level queued behind it so
// that a next level exists to load. The bonus cards are off unless a test's edit turns them on.
class WinPanelTest : public RewardsFixture {
protected:
    // Earning 100 and 23 coins from the fixture's one coin.
    void WinWith(const Edit& edit = {}) {
        BootOn({kShort, kJump}, [edit](GameConfig& config, GameAssets& assets) {
            config.meta.levelEarning = 100;
            config.meta.softGainPerCollectible = 23;
            config.application.enableBonusCardPanel = false;
            // Runs after the values above, so a test's edit can override them, as WinRoute does
            // with the bonus cards.
            if (edit) edit(config, assets);
        });
        PlayToTheEnd();
        // One coin at 23 a piece. With the 100 for the level, the plain collect is worth 123.
        ASSERT_EQ(game()->level()->softCurrencyCollected, 23);
        ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "WinPanel"; }, 10));
    }
};

// Follows one collect from the tap to the next level. The coins are credited at the tap, while the
// label only plays the count down afterwards, so balance and label are checked separately.
TEST_F(WinPanelTest, TheFiveFoldCollectPaysAtOnceCountsItsLabelDownAndTheNextLevelLoadsBehindTheFade) {
    WinWith();
    EXPECT_EQ(win()->m_levelText->text(), "LEVEL 1");
    ASSERT_TRUE(StepUntilUsable(B::kCollectVIP));
    Settle();
    // Five times the plain amount: 5 × 123 = 615.
    EXPECT_EQ(Text(B::kCollectVIP), "615");
    EXPECT_EQ(win()->m_normalCollectBtn->Text(), "123");
    EXPECT_TRUE(Button(std::string(B::kCollect)).is_null()) << "the plain collect is for a game without offers";
    PressBack();
    EXPECT_EQ(Ui()["panel"], "WinPanel") << "the back key does nothing here";

    // Read just before the tap, so that the gift claimed at boot doesn't count in the difference.
    const uint64_t before = datas().softCurrency();
    Tap(std::string(B::kCollectVIP));
    EXPECT_EQ(datas().softCurrency(), before + 615);
    app->StepSeconds(0.75);  // half of defaultCounterGainTimer
    // Half of 615 is about 307. The label falls by 615 / 1.5 = 410 a second, so the tolerance of
    // 15 allows for about 0.04 s of stepping.
    EXPECT_NEAR(std::stoi(win()->m_VIPCollectBtn->Text()), 307, 15);
    // 1.55 s in total, just past the 1.5 s of the countdown.
    app->StepSeconds(0.8);
    EXPECT_EQ(win()->m_VIPCollectBtn->Text(), "0");
    // A second tap must neither pay again nor change the panel; the balance check after the return
    // to the menu would show a double payment.
    Tap(std::string(B::kCollectVIP));  // clicks are blocked now
    EXPECT_EQ(Ui()["panel"], "WinPanel");
    ASSERT_TRUE(StepUntilMenu());
    EXPECT_EQ(game()->currentLevelIndex(), 1);
    EXPECT_EQ(datas().softCurrency(), before + 615);
    EXPECT_EQ(Ui()["history"], nlohmann::json::array());
}

TEST_F(WinPanelTest, NoThanksPaysThePlainAmountAfterAFifthOfASecondAndLeavesTheCollectTimeAndMoreLater) {
    // Without a delay both buttons are up together, so the test can tap at once.
    WinWith([](GameConfig& config, GameAssets&) { config.ui.noThankBtnApparitionDelay = 0.0f; });
    ASSERT_TRUE(StepUntilUsable(B::kWinNoThanks, 60 * 10));
    Settle();
    EXPECT_TRUE(Usable(B::kCollectVIP)) << "shown together with a delay of 0";
    const uint64_t before = datas().softCurrency();
    Tap(std::string(B::kWinNoThanks));
    // 0.15 s and then 0.25 s after the tap: one check on each side of the 0.2 s at which the coins
    // are paid.
    app->StepSeconds(0.15);
    EXPECT_EQ(datas().softCurrency(), before);
    app->StepSeconds(0.1);
    EXPECT_EQ(datas().softCurrency(), before + 123);
    // 2.25 s since the tap, just short of 0.2 + 1.5 + 0.6 = 2.3 s, when the panel leaves.
    app->StepSeconds(1.5 + 0.5);  // defaultCounterGainTimer, and most of the 0.6 s after it
    EXPECT_EQ(Ui()["panel"], "WinPanel");
    ASSERT_TRUE(StepUntilMenu());
    EXPECT_EQ(datas().softCurrency(), before + 123);
}

struct RouteCase {
    const char* what;
    int32_t keys;  // held at the collect
    bool bonusCards;
    const char* panel;  // where the collect leads
};

class WinRoute : public WinPanelTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(WinRoute, TheCollectLeadsToTheChestRoomWithThreeKeysElseToTheBonusCardsElseToTheMenuBehindTheFade) {
    const RouteCase c = GetParam();
    WinWith([&c](GameConfig& config, GameAssets&) { config.application.enableBonusCardPanel = c.bonusCards; });
    // Set after the ride and before the tap, so the collect sees exactly the case's count.
    datas().keyCount(c.keys);
    // Subscribed only now, so the load of the level just played isn't in the list.
    WatchLoads();
    TapWhenShown(B::kCollectVIP);
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] != "WinPanel"; }, 60 * 5)) << c.what;
    EXPECT_EQ(Ui()["panel"], c.panel) << c.what;
    // The chest room and the bonus cards come between the win and the next level, so no load may
    // have happened yet.
    if (std::string_view(c.panel) != "MainPanel") {
        EXPECT_TRUE(loadsCovered.empty()) << c.what << ": the next level waits for the end of this screen";
        return;
    }
    ASSERT_TRUE(StepUntilMenu()) << c.what;
    EXPECT_EQ(game()->currentLevelIndex(), 1) << c.what;
    EXPECT_EQ(loadsCovered, std::vector<bool>{true}) << c.what << ": one load, behind the fade";
}

// The second case settles the priority: with three keys and the cards both possible, the chest
// room comes first.
INSTANTIATE_TEST_SUITE_P(Routes, WinRoute,
                         ::testing::Values(RouteCase{"three keys", 3, false, "ChestRoomPanel"},
                                           RouteCase{"three keys and the bonus cards on", 3, true, "ChestRoomPanel"},
                                           RouteCase{"two keys and the bonus cards on", 2, true, "BonusCardsPanel"},
                                           RouteCase{"two keys", 2, false, "MainPanel"}),
                         NameByWhat());

struct NoThanksCase {
    const char* what;
    bool ads;
    bool fakeRV;
    bool fakeUsed;
    float delay;
    float shownAfter;  // seconds after the collect; -1: never
};

class NoThanksOffer : public WinPanelTest, public ::testing::WithParamInterface<NoThanksCase> {};

// Checks the button from both sides of its delay, or its absence over a long wait where the case
// never shows it.
TEST_P(NoThanksOffer, ComesAfterItsDelayOnlyWhereTheRulesAllow) {
    const NoThanksCase c = GetParam();
    WinWith([&c](GameConfig& config, GameAssets&) {
        config.application.enableAds = c.ads;
        config.application.enableFakeRV = c.fakeRV;
        config.ui.noThankBtnApparitionDelay = c.delay;
    });
    // Goes through datas() and not the config, so it is set once WinWith has booted the game.
    datas().fakeRVclaimMultiplierUsed(c.fakeUsed);
    const std::string_view collect = c.ads ? B::kCollectVIP : B::kCollect;
    ASSERT_TRUE(StepUntilUsable(collect)) << c.what;
    EXPECT_TRUE(Button(std::string(c.ads ? B::kCollect : B::kCollectVIP)).is_null()) << c.what;
    if (c.shownAfter < 0.0f) {
        // More than twice the longest delay in the cases, 3.5 s, so a button that was merely late
        // would be seen.
        app->StepSeconds(8.0);
        EXPECT_TRUE(Button(std::string(B::kWinNoThanks)).is_null()) << c.what;
        return;
    }
    // For a delay of 3.5 s the button must still be missing at 3.4 s, then be usable within 30
    // frames.
    app->StepSeconds(c.shownAfter - 0.1);
    EXPECT_TRUE(Button(std::string(B::kWinNoThanks)).is_null()) << c.what;
    EXPECT_TRUE(StepUntilUsable(B::kWinNoThanks, 30)) << c.what;
}

// The last case has a delay of 0 and still expects no button, so its absence there can't come from
// waiting too little.
INSTANTIATE_TEST_SUITE_P(Rules, NoThanksOffer,
                         ::testing::Values(NoThanksCase{"ads, no fake offer", true, false, false, 3.5f, 3.5f},
                                           NoThanksCase{"the fake offer not yet taken", true, true, false, 3.5f, -1.0f},
                                           NoThanksCase{"the fake offer taken", true, true, true, 1.0f, 1.0f},
                                           NoThanksCase{"no ads: the plain collect only", false, false, false, 0.0f, -1.0f}),
                         NameByWhat());

} // namespace
