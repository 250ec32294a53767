// What the ride tells the in-game display, in the real main scene.
#include "HUDFixture.h"
#include "data/GameConfig.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Portal.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/menus/HUDGameplayFeed.h"
#include "ui/menus/LevelGaugeProgression.h"
#include "ui/menus/VsPlayerGauge.h"

namespace {

using Brindo::CollectibleSoftCurrency;
using Brindo::Portal;
using Brindo::Scene::MainScene::UI::HUDGameplayFeed;
using Brindo::Scene::MainScene::UI::VsPlayerGauge;

class HUDFeedTest : public HUDFixture {
protected:
    float LevelFill() const { return panel->m_levelGaugeProgression->m_gaugeImg->fillAmount(); }
    VsPlayerGauge& versus() const { return *panel->m_vsPlayerGaugeInfo; }
    const HUDGameplayFeed& feed() const { return *panel->GetComponent<HUDGameplayFeed>(); }
};

// Coins and gates are raised as events here, so no ride through the track is needed to reach the
// display's feed.
TEST_F(HUDFeedTest, CoinsAndBonusGatesCountAndScore) {
    Ride();
    const int32_t gain = Brindo::ApplicationManager::config().meta.softGainPerCollectible;
    // The rival may score during the frames stepped below, so this value serves only as a lower
    // bound later.
    const int32_t rival = panel->score(GamePanel::kOpponentScore);
    for (int i = 0; i < 3; ++i) CollectibleSoftCurrency::onSoftCurrencyCollected.Raise();
    EXPECT_EQ(panel->currentCurrencyGained(), uint64_t(3 * gain));
    // The total is checked right after the events, but the counter on screen is given 0.2 s of
    // frames to arrive at it.
    app.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(panel->m_currencyCounter->currentCurrency(), float(3 * gain));

    Portal::onPortalConsumed.Raise(15.0f, 25.0f);  // helps: a fever step
    Portal::onPortalConsumed.Raise(25.0f, 12.5f);  // hurts: nothing
    // Both gates are raised before these checks, so exactly one fever step and one bonus score
    // show that the second gate added and removed nothing.
    EXPECT_FLOAT_EQ(gauge().targetFillAmount(), gauge().feverIncreaseValue());
    const int32_t player = 3 * HUDGameplayFeed::kCoinScore + HUDGameplayFeed::kBonusGateScore;
    EXPECT_EQ(panel->score(GamePanel::kPlayerScore), player);

    // The bar is the player's share of both scores.
    panel->OnScoreChanged(false, 0);
    // No frame runs between the refresh above and these reads, so the bar and the test use the
    // same rival score. A player at 300 against 100 would give 100 * 300 / 400 = 75.
    const float opponent = float(panel->score(GamePanel::kOpponentScore));
    EXPECT_GE(opponent, float(rival));
    EXPECT_FLOAT_EQ(versus().targetWidth(), 100.0f * float(player) / (float(player) + opponent));
}

TEST_F(HUDFeedTest, TheLevelGaugeFollowsTheRiderToTheEndAndTheRivalFinishesItsRide) {
    Ride();
    EXPECT_FLOAT_EQ(LevelFill(), 0.0f);
    float last = 0.0f;
    bool moved = false;
    // No steering: level 1 is one road with no switch, the rider rolls to its end.
    const bool ended = app.StepUntil(
        [&] {
            const float now = LevelFill();
            EXPECT_GE(now, last);  // never back
            moved = moved || now > last;
            last = now;
            return game().gameState() == GameState::EndGame;
        },
        60 * 120);
    // The wait stops after 60 * 120 = 7200 frames, so a rider that doesn't arrive fails here and
    // the end values aren't read.
    ASSERT_TRUE(ended);
    // A gauge stuck at 0 would pass the never-back check on its own.
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(LevelFill(), 1.0f);
    EXPECT_EQ(panel->score(GamePanel::kOpponentScore), feed().rival().plannedScore());
    // Without this, a rival that planned and scored 0 would pass the line above.
    EXPECT_GT(feed().rival().plannedScore(), 0);
}

TEST_F(HUDFeedTest, TheVersusCardsShowThePlayerAsSavedAndTheRivalInCapitals) {
    datas().playerName("Zoë rides");
    Show();
    EXPECT_EQ(versus().m_playerNameTextArray[0]->text(), "Zoë rides");
    const std::string rival = versus().m_playerNameTextArray[1]->text();
    EXPECT_FALSE(rival.empty());
    // Only the bytes a to z are refused; digits, spaces and the bytes of accented letters pass.
    for (char c : rival) EXPECT_FALSE(c >= 'a' && c <= 'z') << rival;
    EXPECT_EQ(versus().m_playerRankTextArray[0]->text(), "Rank 1");
    const std::string rank = versus().m_playerRankTextArray[1]->text();
    EXPECT_TRUE(rank == "Rank 1" || rank == "Rank 2" || rank == "Rank 3" || rank == "Rank 4") << rank;

    // Even scores leave the bar at half, where the show put it.
    versus().UpdateValues(0, 1, 1.0f, 2.0f);
    // The bar takes kBarDuration to move, so its width is read after that time plus a small
    // margin.
    app.StepSeconds(VsPlayerGauge::kBarDuration + 0.1);
    EXPECT_FLOAT_EQ(versus().m_playerGaugeRctTfm->sizeDelta().x, VsPlayerGauge::kEvenWidth);
    // 3 out of a total of 4 gives 100 * 3 / 4 = 75, just as 1 out of 2 gave the even width.
    versus().UpdateValues(0, 3, 3.0f, 4.0f);
    app.StepSeconds(VsPlayerGauge::kBarDuration + 0.1);
    EXPECT_FLOAT_EQ(versus().m_playerGaugeRctTfm->sizeDelta().x, 75.0f);
}

} // namespace
