/*
 * Plays through the gallery scene as a user would: it taps buttons by name, lets time pass and
 * compares the state report with what should be on show. Each test starts from a freshly opened
 * gallery on its first panel. Waits matter as much as taps, because panels and popups change only
 * as their animations run, and the offer state is polled.
 */
#include <string>
#include <vector>

#include "tests/ui_framework/GalleryFixture.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/gallery/GalleryController.h"

namespace {

using Brindo::UI::Gallery::GalleryController;

// Adds nothing to the fixture; its name is the suite name the tests run under.
class Gallery : public GalleryFixture {};

TEST_F(Gallery, ReportsEveryButtonOfTheFirstPanelWithItsState) {
    const nlohmann::json ui = Ui();
    EXPECT_EQ(ui["manager"], "MainSceneUIManager");
    EXPECT_EQ(ui["rootPanel"], "ButtonsPanel");
    EXPECT_EQ(ui["overlays"], nlohmann::json::array({"MoneyTopCanvas"}));
    EXPECT_EQ(ui["popup"], nullptr);
    // A button that isn't shown comes back as null, and its "usable" is then null too. That equals
    // neither true nor false, so a missing button fails here as well.
    EXPECT_EQ(Button("PlayButton")["usable"], true);
    EXPECT_EQ(Button("PlayButton")["text"], "Play");
    EXPECT_EQ(Button("LockedButton")["usable"], false);
    EXPECT_EQ(Button("OfferButton")["usable"], true);
    // Reference space: the play button sits in the upper left quarter of 1080 x 1920.
    const nlohmann::json rect = Button("PlayButton")["rect"];
    // In reference units: on the fixture's 540-wide screen these 440 units cover 220 pixels.
    EXPECT_NEAR(rect["width"].get<float>(), 440.0f, 1.0f);
    EXPECT_LT(rect["x"].get<float>(), 540.0f);
    // The y axis points up, so the upper half starts above 960.
    EXPECT_GT(rect["y"].get<float>(), 960.0f);
    EXPECT_TRUE(Button("BackButton").is_null());  // on the hidden panel
}

TEST_F(Gallery, ThePanelChangesOnceTheFirstHasHiddenAndBackReturns) {
    Tap("NextButton");
    EXPECT_EQ(Ui()["panel"], "ButtonsPanel");  // still hiding
    // One wait for the first panel's hide and one for the second panel's show.
    Settle();
    Settle();
    EXPECT_EQ(Ui()["panel"], "CountersPanel");
    EXPECT_EQ(Ui()["history"], nlohmann::json::array({"ButtonsPanel"}));
    EXPECT_TRUE(Button("NextButton").is_null());
    Tap("BackButton");
    Settle();
    EXPECT_EQ(Ui()["panel"], "ButtonsPanel");
    EXPECT_FALSE(Button("NextButton").is_null());
}

TEST_F(Gallery, PopupsQueueUpAndTheProcessingOverlayGoesFirstOnBack) {
    // One tap asks for two popups: the first is shown and the second waits in the queue until the
    // first has closed.
    Tap("PopupsButton");
    EXPECT_EQ(Ui()["popup"], "InformationPopup");
    EXPECT_EQ(Ui()["queue"], nlohmann::json::array({"LeaveGamePopup"}));
    Settle();
    Tap("OkButton");
    Settle();
    EXPECT_EQ(Ui()["popup"], "LeaveGamePopup");
    // An empty queue is reported as an empty array, which json doesn't treat as equal to null.
    EXPECT_EQ(Ui()["queue"], nlohmann::json::array());
    Tap("NoButton");
    Settle();
    EXPECT_EQ(Ui()["popup"], nullptr);

    Tap("WaitButton");
    EXPECT_EQ(Ui()["processing"], true);
    // On the first panel the back key would otherwise ask about leaving the game; with the overlay
    // up it only removes the overlay.
    PressBack();
    EXPECT_EQ(Ui()["processing"], false);
    EXPECT_EQ(Ui()["panel"], "ButtonsPanel");
}

TEST_F(Gallery, TheOffersSwitchMakesTheRewardOfferUnusableAndBack) {
    Tap("OffersButton");
    app.StepSeconds(1.1);  // the application manager polls every second
    EXPECT_EQ(Button("OfferButton")["usable"], false);
    EXPECT_EQ(Button("OffersButton")["text"], "Offers off");
    Tap("OffersButton");
    app.StepSeconds(1.1);
    EXPECT_EQ(Button("OfferButton")["usable"], true);
}

TEST_F(Gallery, HoldingRepeatsAndPayingFillsTheBalance) {
    Tap("PayButton");
    // Equality, not just an increase, so the balance must have been zero before the payment.
    EXPECT_EQ(Brindo::ApplicationManager::datas().softCurrency(), GalleryController::kCoinsPaid);
    const nlohmann::json hold = Button("HoldButton");
    const auto& r = hold["rect"];
    const glm::vec2 at = glm::vec2(r["x"].get<float>() + 0.5f * r["width"].get<float>(),
                                   r["y"].get<float>() + 0.5f * r["height"].get<float>()) *
                         glm::vec2(Platform::Screen::width(), Platform::Screen::height()) / glm::vec2(1080.0f, 1920.0f);
    // Tap() releases after one frame, so the hold sends its own pointer events, with the same
    // conversion to screen pixels.
    Platform::Input::PointerDown(Platform::Input::kMouse, at);
    app.StepSeconds(1.0);  // 0.5 s before the first repeat, then one every 0.1 s
    Platform::Input::PointerUp(Platform::Input::kMouse, at);
    app.Step();
    auto* controller = Platform::GameObject::Find("Gallery")->GetComponent<GalleryController>();
    // After the delay about half a second is left for repeats; the range allows for how the times
    // fall on frames.
    EXPECT_GE(controller->holds(), 5);
    EXPECT_LE(controller->holds(), 7);
}

// Leaving: asked by the back key on the first panel. "Yes" quits (the app ends there);
// every other way of closing the popup reports one decline and leaves the app running.
TEST_F(Gallery, TheLeaveGamePopupQuitsOnlyWhenAccepted) {
    // "YesButton" has to stay last, because the quit it requests ends the run.
    const std::vector<std::string> ways = {"NoButton", "CloseButton", "back key", "YesButton"};
    for (const std::string& way : ways) {
        const bool accept = way == "YesButton";
        PressBack();
        ASSERT_EQ(Ui()["popup"], "LeaveGamePopup") << way;
        auto* popup = Platform::GameObject::Find("LeaveGamePopup")->GetComponent<Brindo::UI::LeaveGamePopup>();
        // Declared before the subscriptions that refer to them, so the counters outlive the
        // handlers.
        int declines = 0, confirms = 0;
        Platform::Subscription onDecline = popup->onDecline.Subscribe([&] { ++declines; });
        Platform::Subscription onConfirm = popup->onConfirm.Subscribe([&] { ++confirms; });
        Settle();
        if (way == "back key") PressBack();
        else Tap(way);
        Settle();
        // Checked in every round, so a decline that asked to quit would be caught at once.
        EXPECT_EQ(app.engine().quitRequested(), accept) << way;
        EXPECT_EQ(confirms, accept ? 1 : 0) << way;
        EXPECT_EQ(declines, accept ? 0 : 1) << way;
        if (!accept) {
            EXPECT_EQ(Ui()["popup"], nullptr) << way;
        }
    }
}

} // namespace
