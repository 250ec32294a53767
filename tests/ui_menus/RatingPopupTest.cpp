// The rating prompt over the menu: when it asks, its two steps, its answers, the back key.
#include "SettingsFixture.h"

#include "platform/services/HeadlessRatingPrompt.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/Image.h"
#include "ui/framework/RatingPopup.h"
#include "ui/framework/RatingPopupAlertAdapter.h"
#include "ui/menus/GamePanel.h"

using namespace Brindo;
using Platform::RatingPromptRecord;

namespace {

// Takes the rating prompt through the real menu: a record is stored or the clock moved, the menu
// is shown again so that it asks, the popup's buttons are pressed, and the stored record, the save
// and the opened addresses are read back. The prompt service decides whether asking is due, and
// the popup reaches it through an adapter. The stored record is the state they share, so it must
// be written before the menu is shown. This popup is never the UI manager's active one, so its
// visibility is read from its object.
constexpr const char* kRateUrl = "https://switchback.invalid/rate";
// 28800 seconds, the time a "later" keeps the prompt quiet.
constexpr int64_t kEightHours = 8 * 3600;

class RatingPopupTest : public SettingsFixture {
protected:
    static Platform::HeadlessRatingPrompt& prompt() {
        // A cast to a reference throws if another kind of prompt service is installed, so a wrong
        // set-up fails here and not in some later check.
        return dynamic_cast<Platform::HeadlessRatingPrompt&>(Platform::Services::ratingPrompt());
    }
    // Looked up at each call and not kept, so it stays right when Restart() replaces the app and
    // its scene.
    static UI::RatingPopup* popup() { return ui()->GetPopup<UI::RatingPopup>(); }
    static bool popupShown() { return popup()->gameObject()->activeSelf(); }

    // The game as authored, but with a rating page and no wait after launch.
    void BootWithAddress(const std::string& address = kRateUrl) {
        BootAndClaim([address](GameConfig& c, GameAssets&) { c.application.rateUrl = address; });
        // Starts from the settings the game itself gave, so that only the delay differs from the
        // real set-up.
        Platform::RatingPromptSettings settings = prompt().settings();
        settings.delayAfterLaunchHours = 0.0f;
        prompt().Initialize(settings);  // a second launch, without the two minutes' wait
    }
    // Shows the menu again, as after a level: it asks when the prompt is due.
    void Reshow() {
        menu()->gameObject()->SetActive(false);
        menu()->gameObject()->SetActive(true);
        menu()->ShowPanel(0.0f, true);
        app->Step();
        Settle();
    }
};

TEST_F(RatingPopupTest, TheMenuAsksWhenDueAndEachAnswerIsKept) {
    BootWithAddress();
    EXPECT_EQ(prompt().alertAdapter(), popup()->gameObject()->GetComponent<UI::RatingPopupAlertAdapter>())
        << "the main scene hands the popup's adapter over";
    const struct {
        const char* what;
        std::vector<std::string> presses;  // buttons by name, or "back" for the popup's own back action
        bool finished;
        bool postponed;
        bool opens;
        // The save is not reset between cases, so this value carries over. "rate" brings it to 1
        // and it stays 1 after that, even in "back on the like step", which does not reach the
        // rate step.
        int32_t rateboxShown;
    } cases[] = {
        {"no thanks", {"LikeNoButton"}, true, false, false, 0},
        {"rate", {"LikeYesButton", "RateButton"}, true, false, true, 1},
        {"later", {"LikeYesButton", "RateLaterButton"}, false, true, false, 1},
        {"back on the like step: no thanks", {"back"}, true, false, false, 1},
        {"back on the rate step: later", {"LikeYesButton", "back"}, false, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A record with only the launch count filled in wipes the answer of the case before; two
        // launches are what the prompt needs before it asks.
        RatingPromptRecord fresh;
        fresh.launches = 2;
        Platform::RatingPrompt::StoreRecord(fresh);
        // The service outlives each case, so addresses opened earlier have to be cleared.
        prompt().opened.clear();
        Reshow();
        ASSERT_TRUE(popupShown());
        EXPECT_TRUE(popup()->likeStepShown());
        EXPECT_FALSE(popup()->rateStepShown());
        EXPECT_TRUE(Ui()["popup"].is_null()) << "never the manager's active popup";
        for (const std::string& press : c.presses) {
            // The popup's own back action is called directly, because the back key goes to the
            // current panel and would leave the popup open.
            if (press == "back") popup()->OnBackAction();
            else Tap(press);
            Settle();
        }
        EXPECT_FALSE(popupShown());
        const RatingPromptRecord record = Platform::RatingPrompt::LoadRecord();
        EXPECT_EQ(record.finished, c.finished);
        // postponedAt holds a time, with zero meaning that nothing was put off.
        EXPECT_EQ(record.postponedAt != 0, c.postponed);
        EXPECT_EQ(prompt().opened, c.opens ? std::vector<std::string>{kRateUrl} : std::vector<std::string>{});
        EXPECT_EQ(datas().rateboxShown(), c.rateboxShown);
        // Not asked again: for good after an answer, for eight hours after "later".
        Reshow();
        EXPECT_FALSE(popupShown());
        if (c.postponed) {
            // The clock stays moved for the cases that follow. They are not disturbed by it, as
            // each begins with a new record.
            Platform::WallClock::Set(Platform::WallClock::UtcNow() + kEightHours);
            Reshow();
            EXPECT_TRUE(popupShown()) << "asked again once the cool-down has passed";
            // Closes the popup again, so the next case starts with it hidden.
            popup()->OnBackAction();
            Settle();
        }
    }

    // The scene going takes the adapter back from the service.
    app.reset();
    // The service is not part of the app and is still there to be asked, so an adapter left behind
    // would point into a scene that is gone.
    EXPECT_EQ(Platform::Services::ratingPrompt().alertAdapter(), nullptr);
}

TEST_F(RatingPopupTest, AsTheGameSetsItUpThePromptWaitsForASecondLaunchAndTwoMinutesOfIt) {
    // The argument counts from launch, not from the last call. After waitUntil(119.0),
    // waitUntil(121.0) advances the clock only by what is left, less than two seconds since frames
    // have passed in between.
    const auto waitUntil = [this](double secondsSinceLaunch) {
        app->clock().Advance(secondsSinceLaunch - Platform::Time::realtimeSinceStartupAsDouble());
        app->Step();  // the frame that reads the clock
        Reshow();
    };
    BootAndClaim();
    // Far beyond the two minutes, so only the launch count can be holding the prompt back.
    waitUntil(600.0);
    EXPECT_FALSE(popupShown()) << "never on the first launch";

    Restart();
    EXPECT_EQ(Platform::RatingPrompt::LoadRecord().significantEvents, 0) << "no level won: none needed";
    waitUntil(119.0);
    EXPECT_FALSE(popupShown()) << "two minutes after launch, not before";
    waitUntil(121.0);
    EXPECT_TRUE(popupShown());
}

TEST_F(RatingPopupTest, WithoutAnAddressARatingOpensNothingAndTheLogSaysSo) {
    BootWithAddress("");
    Reshow();
    ASSERT_TRUE(popupShown());
    Tap(std::string(ButtonNames::kLikeYes));
    Tap(std::string(ButtonNames::kRate));
    Settle();
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(prompt().opened.empty());
    EXPECT_TRUE(log.Contains("Rating prompt - no rating address is configured: nothing opens"));
    // The answer counts although no page opened, so the player is not asked again.
    EXPECT_TRUE(Platform::RatingPrompt::LoadRecord().finished);
}

TEST_F(RatingPopupTest, OpeningTheRateStepAgainRestartsTheStarsFromTheFirst) {
    BootWithAddress();
    Reshow();
    ASSERT_TRUE(popupShown());
    // The checks below index stars 0 to 4, so a shorter row has to stop the test here.
    ASSERT_EQ(popup()->m_stars.size(), 5u);
    const auto scale = [](size_t star) { return popup()->m_stars[star]->transform()->localScale().x; };
    Tap(std::string(ButtonNames::kLikeYes));
    EXPECT_TRUE(popup()->rateStepShown());
    EXPECT_FALSE(popup()->likeStepShown());
    app->StepSeconds(0.25);
    EXPECT_LT(scale(4), 1.0f) << "the last star is on its way";

    // Opened a second time while the row is still moving: the running animation has to give way to
    // a new one, not go on beside it.
    popup()->OpenRatePanel();
    app->Step();
    EXPECT_LT(scale(0), 1.0f) << "the first star shrinks again";
    EXPECT_EQ(scale(4), 1.0f) << "the last one, finished, waits for its turn";
    // Each star shrinks in turn and grows back; the whole row loops after a pause.
    app->StepSeconds(UI::RatingPopup::kStarStagger * 4 + 0.5 * UI::RatingPopup::kStarShrinkDuration);
    // Star 4 has its turn four staggers after star 0, and the half shrink added to the wait puts
    // it well on its way down.
    EXPECT_LT(scale(4), 0.5f) << "the last star shrinks in its turn";
    app->StepSeconds(UI::RatingPopup::kStarGrowDuration + 0.05);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(scale(i), 1.0f, 0.01f) << i;
    // With all five back at full size, only a new round after the pause can make the first star
    // small again.
    app->StepSeconds(UI::RatingPopup::kStarsPause);
    EXPECT_LT(scale(0), 1.0f) << "looped";
}

TEST_F(RatingPopupTest, TheBackKeyActsOnTheCurrentPanelAndLeavesThePromptOpen) {
    BootWithAddress();
    Reshow();
    ASSERT_TRUE(popupShown());
    PressBack();
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(Ui()["popup"].is_null()) << "the menu's back action asks nothing";
    EXPECT_EQ(Ui()["panel"], "MainPanel");
    popup()->OnBackAction();
    Settle();

    // During a ride the in-game display's back goes home, under the prompt.
    Tap(std::string(ButtonNames::kStart));
    ASSERT_TRUE(app->StepUntil([] { return Ui()["panel"] == "GamePanel"; }, 120));
    app->StepSeconds(1.0);
    // The back action above was an answer and finished the record, so a new one is needed before
    // the prompt can be due.
    RatingPromptRecord fresh;
    fresh.launches = 2;
    Platform::RatingPrompt::StoreRecord(fresh);
    // The service is asked directly, since Reshow() would bring the menu up and end the ride being
    // tested.
    ASSERT_TRUE(prompt().ShowIfDue());
    Settle();
    PressBack();
    EXPECT_TRUE(app->StepUntil([] { return Ui()["panel"] == "MainPanel"; }, 300)) << "the home action ran";
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(popup()->likeStepShown());
}

} // namespace
