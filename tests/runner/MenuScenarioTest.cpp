// A first session played from outside through the menus: the gift, the start button, a
// ride held straight to the finish, the win panel's collect, and the bonus cards.
#include "ScriptedRun.h"

namespace {

// At 20 frames a second: the same session in a third of the frames.
class MenuScenario : public ScriptedRun {
protected:
    nlohmann::json Run(int frames) { return ScriptedRun::Run(frames, "--dt 0.05"); }
};

TEST_F(MenuScenario, StartMenuStartRideWinCollectAndTheBonusCards) {
    const nlohmann::json gift = Run(20);
    EXPECT_EQ(gift["ui"]["panel"], "MainPanel");
    ASSERT_EQ(gift["ui"]["popup"], "ItemUnlockPopup") << "the first start's gift";
    EXPECT_EQ(gift["game"]["state"], "InMenu");

    Tap(gift, 20, "ClaimVIPButton");
    const nlohmann::json menu = Run(50);
    EXPECT_TRUE(menu["ui"]["popup"].is_null());
    EXPECT_EQ(menu["game"]["levelIndex"], 0);
    ASSERT_NE(Find(menu, "StartButton"), nullptr);
    EXPECT_EQ((*Find(menu, "StartButton"))["usable"], true);

    Tap(menu, 50, "StartButton");
    const nlohmann::json ride = Run(134);
    EXPECT_EQ(ride["game"]["state"], "InGame");
    EXPECT_EQ(ride["ui"]["panel"], "GamePanel");
    EXPECT_GT(ride["game"]["rider"]["speed"].get<double>(), 0.0);
    EXPECT_NE(Find(ride, "HomeButton"), nullptr);
    EXPECT_EQ(Find(ride, "StartButton"), nullptr);

    // Level 1 is won without steering; the win panel's five-fold collect pays, and the bonus
    // cards come (the rest of the way to the next level is played by the rewards sessions).
    const nlohmann::json won = Run(1200);
    EXPECT_EQ(won["saved"]["levelProgression"], 1);
    EXPECT_EQ(won["ui"]["panel"], "WinPanel");
    ASSERT_NE(Find(won, "CollectVIPButton"), nullptr);
    Tap(won, 1200, "CollectVIPButton");
    const nlohmann::json after = Run(1400);
    EXPECT_EQ(after["saved"]["levelProgression"], 1);
    EXPECT_EQ(after["saved"]["softCurrency"].get<int>() - won["saved"]["softCurrency"].get<int>(),
              std::stoi((*Find(won, "CollectVIPButton"))["text"].get<std::string>()));
    EXPECT_EQ(after["ui"]["panel"], "BonusCardsPanel");
    ASSERT_NE(Find(after, "CardButton0"), nullptr);
    EXPECT_EQ((*Find(after, "CardButton0"))["usable"], true);
}

} // namespace
