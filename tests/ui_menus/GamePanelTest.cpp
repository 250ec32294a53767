// The in-game display in the real main scene: keys, the level's end, hints, the back key.
#include <vector>

#include "HUDFixture.h"
#include "gameplay/FXManager.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/track/CollectibleKey.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/HUDKey.h"
#include "ui/menus/LevelGaugeProgression.h"

namespace {

using Brindo::CollectibleKey;
using Brindo::Scene::MainScene::UI::HUDKey;

class GamePanelTest : public HUDFixture {
protected:
    float KeyScale(size_t slot) const { return panel->m_hudKeys[slot]->m_keyImg->localScale().x; }
    bool PlayHintShown() const { return panel->m_tutorialFade->IsVisible(); }
    bool FinisherHintShown() const { return panel->m_finisherTutorialFade->IsVisible(); }
    // A key picked up on the road, and the slot's appearance through.
    void CollectKey() {
        CollectibleKey::onKeyCollected.Raise();
        app.StepSeconds(1.8);
    }
};

TEST_F(GamePanelTest, TheFirstShowOfANewSaveIsLevelOneWithTheOwnedKeysAtOnce) {
    datas().keyCount(2);
    Show(false);
    EXPECT_EQ(panel->m_levelText->text(), "LEVEL 1");
    const auto& gaugeTexts = panel->m_levelGaugeProgression->m_levelTextArray;
    EXPECT_EQ(gaugeTexts[0]->text(), "1");
    EXPECT_EQ(gaugeTexts[1]->text(), "2");
    // Owned slots are there before the first frame, without their appearance effect.
    EXPECT_EQ(KeyScale(0), 1.0f);
    EXPECT_EQ(KeyScale(1), 1.0f);
    EXPECT_EQ(KeyScale(2), 0.0f);
    for (const auto& key : panel->m_hudKeys) EXPECT_FALSE(key->m_showPS->isPlaying());
    // The row itself waits for a key to be picked up.
    EXPECT_FALSE(panel->m_keyContainerMoveAndFade->IsVisible());
    EXPECT_EQ(panel->currentCurrencyGained(), 0u);
}

struct KeyCase {
    int saved;
    int collected;
    bool won;
    int savedAfter;
    int litSlots;  // key slots shown once the keys are picked up
};

class KeyBanking : public GamePanelTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyBanking, AWinBanksTheLevelsKeysUpToThreeAndALossKeepsNone) {
    const KeyCase c = GetParam();
    datas().keyCount(c.saved);
    Ride();
    for (int i = 0; i < c.collected; ++i) CollectKey();
    EXPECT_EQ(level().keyCollected, c.collected);
    EXPECT_TRUE(panel->m_keyContainerMoveAndFade->IsVisible());
    for (size_t slot = 0; slot < panel->m_hudKeys.size(); ++slot)
        EXPECT_EQ(KeyScale(slot), int(slot) < c.litSlots ? 1.0f : 0.0f) << "slot " << slot;
    if (c.won) game().LevelWon();
    else game().LevelFailed();
    EXPECT_EQ(datas().keyCount(), c.savedAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyBanking,
                         ::testing::Values(KeyCase{0, 1, true, 1, 1}, KeyCase{2, 2, true, 3, 3},
                                           KeyCase{3, 1, true, 3, 3}, KeyCase{2, 1, false, 2, 3},
                                           KeyCase{0, 2, false, 0, 2}));

TEST_F(GamePanelTest, ThePlayHintCountsOnlyRideTimeWithoutATouch) {
    // Authored: 0.6 s after the show, counted while riding; again after 4 s untouched.
    Show();
    app.StepSeconds(2.0);  // still in the menu
    EXPECT_FALSE(PlayHintShown());
    game().StartGame();
    app.StepSeconds(0.75);
    ASSERT_TRUE(PlayHintShown());

    // A finger on the screen puts it away and holds the countdown at its full length.
    const glm::vec2 middle(540.0f, 700.0f);
    Platform::Input::PointerDown(Platform::Input::kMouse, middle);
    app.StepSeconds(0.5);
    EXPECT_FALSE(PlayHintShown());
    app.StepSeconds(5.0);
    EXPECT_FALSE(PlayHintShown());
    EXPECT_FLOAT_EQ(panel->tutorialTimer(), panel->m_timeWithoutInputToTutorial);
    Platform::Input::PointerUp(Platform::Input::kMouse, middle);
    app.StepSeconds(3.5);
    EXPECT_FALSE(PlayHintShown());
    app.StepSeconds(1.0);
    EXPECT_TRUE(PlayHintShown());
}

TEST_F(GamePanelTest, AHintSetToNeverDoesntShow) {
    // No hint at the show and none for inactivity.
    panel->m_showTutorialOnShowPanel = false;
    panel->m_timeWithoutInputToTutorial = GamePanel::kNever;
    Ride();
    app.StepSeconds(6.0);
    EXPECT_FALSE(PlayHintShown());
    EXPECT_FALSE(panel->tutorialRunning());
}

TEST_F(GamePanelTest, ATouchBeforeTheShowHintWhenInactivityNeverShowsLeavesItHidden) {
    // The finisher hint's inactivity time is what makes touches heard.
    panel->m_showTutorialDelay = 1.0f;
    panel->m_timeWithoutInputToTutorial = GamePanel::kNever;
    panel->m_timeWithoutInputToTutorialFinisher = 5.0f;
    Ride();
    app.StepSeconds(0.3);
    Brindo::InputControllers::SlideArea::onPointerDownAction.Raise();
    app.StepSeconds(3.0);
    // "Never" is not a countdown that has run out.
    EXPECT_FALSE(PlayHintShown());
    EXPECT_FALSE(panel->tutorialRunning());
}

TEST_F(GamePanelTest, ReachingTheFinisherSwapsThePlayHintForTheFinisherHint) {
    Ride();
    app.StepSeconds(1.0);
    ASSERT_TRUE(PlayHintShown());
    game().gameState(GameState::InFinisher);  // as the level's finisher trigger does
    app.Step();
    EXPECT_FALSE(PlayHintShown());
    EXPECT_FALSE(panel->tutorialRunning());
    EXPECT_FALSE(FinisherHintShown());
    app.StepSeconds(0.3);
    EXPECT_TRUE(FinisherHintShown());
}

TEST_F(GamePanelTest, BackActsAsTheHomeButtonOnlyWhenThatCanBeUsed) {
    Ride();
    Brindo::UI::PushButton* home = panel->m_homeBtn.get();
    const auto pressBack = [&] {
        Platform::Input::SetKey(Platform::InputKey::Back, true);
        app.Step();
        Platform::Input::SetKey(Platform::InputKey::Back, false);
        app.Step();
    };
    home->gameObject()->SetActive(false);
    EXPECT_FALSE(panel->OnBackAction());
    pressBack();
    home->gameObject()->SetActive(true);
    home->isInteractable(false);
    pressBack();
    EXPECT_TRUE(panel->CanClick());
    EXPECT_FALSE(Brindo::FXManager::Instance()->fading());
    EXPECT_EQ(ui->currentPanel(), panel);

    home->isInteractable(true);
    EXPECT_FALSE(panel->OnBackAction());
    EXPECT_FALSE(panel->CanClick());
    EXPECT_TRUE(Brindo::FXManager::Instance()->fading());
}

} // namespace
