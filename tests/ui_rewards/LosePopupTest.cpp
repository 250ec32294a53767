// The lose popup after the jump fixture's crash: the revive brings the rider back riding,
// the other choices reload behind the fade.
#include "RewardsFixture.h"

#include "gameplay/rider/Ragdoll.h"
#include "platform/spline/BezierWalker.h"

using namespace Brindo;
namespace B = ButtonNames;

namespace {

// Crashes the rider on the first level, which is the jump, and then tries the ways out of the lose
// popup. CrashWith leaves the popup open; the revive test then steps through the delay after the
// click and rides on to the win, while LoseChoice sets a variant by hand, makes one choice and
// checks what was saved. WatchLoads is started before the choice in both, so loadsCovered holds
// the loads the choice causes and whether the fade hid them.
class LosePopupTest : public RewardsFixture {
protected:
    void CrashWith(const Edit& edit = {}) {
        // The order sets the outcome: level 0 has to be the jump that crashes, and kShort is where
        // a skip leads.
        BootOn({kJump, kShort}, edit);
        PlayToTheEnd();
        ASSERT_TRUE(rider()->crashed());
        ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"] == "LosePopup"; }, 10));
    }
};

TEST_F(LosePopupTest, ARevive055SecondsAfterTheClickPutsTheRiderBackRidingPastTheJumpThatCrashedIt) {
    CrashWith();
    ASSERT_TRUE(StepUntilUsable(B::kRevive, 120));
    Settle();
    EXPECT_FALSE(Button(std::string(B::kLoseNoThanks)).is_null());
    EXPECT_TRUE(Button(std::string(B::kRetry)).is_null());
    const Level* level = game()->level();
    WatchLoads();
    Tap(std::string(B::kRevive));  // the click is the second of its two frames
    app->StepSeconds(0.5);
    EXPECT_TRUE(rider()->crashed());
    // Brings the time since the click to 0.6 s, past the 0.55 s delay; at 0.5 s the rider still
    // had to be down.
    app->StepSeconds(0.1);
    EXPECT_FALSE(rider()->crashed());
    EXPECT_FALSE(rider()->ragdoll()->ragdollEnabled()) << "upright, animated again";
    EXPECT_TRUE(rider()->walker()->enabled());
    EXPECT_EQ(game()->gameState(), GS::InGame);
    EXPECT_EQ(game()->level(), level) << "no reload";
    EXPECT_TRUE(loadsCovered.empty()) << "no reload";
    EXPECT_FALSE(game()->inLoading());
    EXPECT_EQ(game()->currentVirtualCamera(), level->levelVirtualCamera()) << "the ride camera";
    EXPECT_GE(rider()->speed(), 40.0f) << "fast enough for the jump";
    EXPECT_TRUE(datas().fakeRVRetryUsed());
    app->StepSeconds(0.3);
    EXPECT_TRUE(Ui()["popup"].is_null());
    EXPECT_EQ(Ui()["panel"], "GamePanel");

    // It jumps the gap it fell into and wins at the end of the landing road.
    bool won = false;
    // Since won starts false, the check below also fails if the level ends without reporting.
    auto ended = GameManager::onLevelEnd.Subscribe([&](bool isWin) { won = isWin; });
    ASSERT_TRUE(app->StepUntil([] { return game()->gameState() == GS::EndGame; }, 60 * 20));
    EXPECT_TRUE(won);
    EXPECT_FALSE(rider()->crashed());
    EXPECT_EQ(rider()->currentSpline()->gameObject()->name(), "Road land");
}

struct ChoiceCase {
    const char* what;
    bool revive;        // the authored second chance
    bool skipOffer;     // what the opener asks for
    bool ads;
    std::string_view tap;  // empty: the back key
    // Serves for the level index and the count of levels done alike: a skip moves both from 0 to
    // 1, the other choices leave them.
    int nextLevel;
    bool retryUsed;
};

class LoseChoice : public LosePopupTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LoseChoice, EveryChoiceButTheReviveReloadsBehindTheFade) {
    const ChoiceCase c = GetParam();
    CrashWith([&c](GameConfig& config, GameAssets&) { config.application.enableAds = c.ads; });
    // The authored variants, set as the scene would have them.
    lose()->m_useReviveNotRetry = c.revive;
    // The popup is already open with the booted variant; calling Init again after setting the
    // field makes it take the case's own.
    lose()->Init(c.skipOffer);
    WatchLoads();
    if (c.skipOffer) {
        app->StepSeconds(0.5);
        EXPECT_TRUE(Button(std::string(B::kRevive)).is_null() && Button(std::string(B::kRetry)).is_null())
            << "the skip comes instead of the second chance";
    }
    if (c.tap.empty()) {
        app->StepSeconds(0.5);
        PressBack();
    } else {
        ASSERT_TRUE(StepUntilUsable(c.tap, 120)) << c.what;
        Settle();
        Tap(std::string(c.tap));
    }
    ASSERT_TRUE(StepUntilMenu()) << c.what;
    EXPECT_EQ(game()->currentLevelIndex(), c.nextLevel) << c.what;
    EXPECT_EQ(datas().totalLevelDoneCount(), c.nextLevel) << c.what;
    EXPECT_EQ(datas().fakeRVRetryUsed(), c.retryUsed) << c.what;
    // Comparing the whole list checks two things: a second load would add an entry, and one in
    // plain view would put false there.
    EXPECT_EQ(loadsCovered, std::vector<bool>{true}) << c.what << ": one load, behind the fade";
    EXPECT_TRUE(Ui()["popup"].is_null()) << c.what;
    EXPECT_FALSE(lose()->gameObject()->activeSelf()) << c.what;
}

// The back key expects the same as declining: the same level again and no retry marked as used.
// Only the retry case marks it.
INSTANTIATE_TEST_SUITE_P(Choices, LoseChoice,
                         ::testing::Values(ChoiceCase{"retry", false, false, true, B::kRetry, 0, true},
                                           ChoiceCase{"decline the retry", false, false, true, B::kLoseNoThanks, 0, false},
                                           ChoiceCase{"decline the revive", true, false, true, B::kLoseNoThanks, 0, false},
                                           ChoiceCase{"skip", true, true, true, B::kSkip, 1, false},
                                           ChoiceCase{"no ads: try again", true, false, false, B::kTryAgain, 0, false},
                                           ChoiceCase{"the back key", true, false, true, "", 0, false}),
                         NameByWhat());

} // namespace
