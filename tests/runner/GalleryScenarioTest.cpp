// The gallery played from outside, through its buttons.
#include "ScriptedRun.h"

namespace {

class GalleryScenario : public ScriptedRun {
protected:
    // Hides the base class's Run to add the gallery scene, so both tests open there.
    nlohmann::json Run(int frames) { return ScriptedRun::Run(frames, "--scene Gallery"); }
};

TEST_F(GalleryScenario, PopupsQueuePanelsChangeAndOffersFollowTheConnection) {
    const nlohmann::json start = Run(60);
    ASSERT_EQ(start["ui"]["panel"], "ButtonsPanel");
    EXPECT_EQ(Names(start["ui"]["overlays"]), std::vector<std::string>{"MoneyTopCanvas"});

    // The number is the frame of the tap, the same frame at which the state holding the button was
    // taken.
    Tap(start, 60, "PopupsButton");
    const nlohmann::json popups = Run(100);
    EXPECT_EQ(popups["ui"]["popup"], "InformationPopup");
    // One tap raises two popups: the first is shown and the second waits in the queue until
    // OkButton closes the first.
    EXPECT_EQ(Names(popups["ui"]["queue"]), std::vector<std::string>{"LeaveGamePopup"});

    Tap(popups, 100, "OkButton");
    const nlohmann::json queued = Run(140);
    EXPECT_EQ(queued["ui"]["popup"], "LeaveGamePopup");
    EXPECT_TRUE(queued["ui"]["queue"].empty());

    Tap(queued, 140, "NoButton");
    // These three buttons are looked up in the first state, taken while ButtonsPanel was showing
    // without a popup. The taps come 40 frames after NoButton, then ten frames apart.
    Tap(start, 180, "PayButton");
    Tap(start, 190, "OffersButton");
    Tap(start, 200, "NextButton");
    const nlohmann::json counters = Run(320);
    EXPECT_EQ(counters["ui"]["popup"], nullptr);
    EXPECT_EQ(counters["ui"]["panel"], "CountersPanel");
    EXPECT_EQ(Names(counters["ui"]["history"]), std::vector<std::string>{"ButtonsPanel"});
    EXPECT_EQ(counters["balances"]["softCurrency"], 250);
    EXPECT_EQ(Find(counters, "OfferButton"), nullptr);  // on the hidden panel

    Tap(counters, 320, "BackButton");
    const nlohmann::json back = Run(400);
    EXPECT_EQ(back["ui"]["panel"], "ButtonsPanel");
    const nlohmann::json* offer = Find(back, "OfferButton");
    // Find gives null for a button that isn't showing, so this must hold before the pointer is
    // used.
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ((*offer)["usable"], false);  // no connection, no offers
    ASSERT_NE(Find(back, "OffersButton"), nullptr);
    EXPECT_EQ((*Find(back, "OffersButton"))["text"], "Offers off");
}

TEST_F(GalleryScenario, TheBackKeyClosesTheProcessingOverlayThenAsksToLeave) {
    const nlohmann::json start = Run(60);
    Tap(start, 60, "WaitButton");
    const nlohmann::json waiting = Run(80);
    EXPECT_EQ(waiting["ui"]["processing"], true);

    // Two presses 20 frames apart: the first ends the processing overlay, and the second finds
    // nothing to close and brings up the leave popup.
    Line("80 back");
    Line("100 back");
    const nlohmann::json asked = Run(140);
    EXPECT_EQ(asked["ui"]["processing"], false);
    EXPECT_EQ(asked["ui"]["popup"], "LeaveGamePopup");

    Tap(asked, 140, "YesButton");
    const nlohmann::json left = Run(1000);
    // The run was allowed 1000 frames, so a lower count shows that it ended by itself.
    EXPECT_LT(left["frameCount"].get<int>(), 1000);  // accepting quits
}

} // namespace
