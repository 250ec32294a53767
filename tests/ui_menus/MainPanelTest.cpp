// The main menu's contents: rank, keys, the world strip, the shop button and its badge.
#include "MenuFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/LevelProgressionContainer.h"

using namespace Brindo;
using Scene::MainScene::UI::LevelProgressionContainer;
using Scene::MainScene::UI::MainPanel;

namespace {

class MainPanelTest : public MenuFixture {
protected:
    // Shows the menu again from its object switched on, as after a level.
    void Reshow() {
        // The tests change the saved data first and call this before they look, because the menu
        // takes up the new values when it is shown. No frame is stepped here.
        menu()->gameObject()->SetActive(false);
        menu()->gameObject()->SetActive(true);
        menu()->ShowPanel(0.0f, true);
    }
};

TEST_F(MainPanelTest, ANewSaveShowsItsNameAndRankZeroAndTheKeysOwnedLightUp) {
    BootAndClaim();
    EXPECT_EQ(menu()->m_playerNameText->text(), "PLAYER");
    EXPECT_EQ(menu()->m_playerRankText->text(), "RANK 0") << "the rank is the progression, not plus one";
    // The loop below indexes three pictures, so a wrong count must stop the test.
    ASSERT_EQ(menu()->m_keyImgArray.size(), 3u);
    for (int keys = 0; keys <= 3; ++keys) {
        datas().keyCount(keys);
        Reshow();
        // With 2 keys, pictures 0 and 1 are on and picture 2 is off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(menu()->m_keyImgArray[size_t(i)]->enabled(), i < keys) << keys << " keys";
    }
    datas().levelProgression(7);
    datas().playerName("ZOE");
    Reshow();
    EXPECT_EQ(menu()->m_playerRankText->text(), "RANK 7");
    EXPECT_EQ(menu()->m_playerNameText->text(), "ZOE");
}

TEST_F(MainPanelTest, TheStripShowsTheWorldItsLevelsAndTheBonusSlot) {
    BootAndClaim();
    LevelProgressionContainer* strip = menu()->m_levelProgressionContainer.get();
    ASSERT_NE(strip, nullptr);
    const auto& pictures = strip->m_worldPreviewSpriteArray;
    ASSERT_EQ(pictures.size(), 4u) << "one picture per theme";
    EXPECT_NE(pictures[0], pictures[1]);

    // 6 levels done, 4 per world, bonus at 1: world 1 and 2, slots 0 and 1 done, 2 to play.
    datas().totalLevelDoneCount(6);
    Reshow();
    // 6 / 4 = 1 picks the current world's picture, the next world follows it, and 6 % 4 = 2 is the
    // slot to play.
    EXPECT_EQ(strip->m_worldPreviewImgArray[0]->sprite(), pictures[1]);
    EXPECT_EQ(strip->m_worldPreviewImgArray[1]->sprite(), pictures[2]);
    // Reads the colour anew at each call, so the same helper follows the blink after more frames.
    const auto fill = [&](int i) { return strip->m_fillImgArray[size_t(i)]->color(); };
    const auto& colors = strip->m_fillColors;
    EXPECT_EQ(fill(0), colors[LevelProgressionContainer::kDone]);
    EXPECT_EQ(fill(1), colors[LevelProgressionContainer::kDone]);
    // The colour matches exactly because no frame has run since Reshow, so the blink hasn't moved
    // yet.
    EXPECT_EQ(fill(2), colors[LevelProgressionContainer::kCurrent]);
    EXPECT_EQ(fill(3), colors[LevelProgressionContainer::kToCome]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strip->m_levelLayoutElementArray[size_t(i)]->preferredWidth(), i == 1 ? 50.0f : 30.0f) << i;
        EXPECT_EQ(strip->m_bonusIconGOArray[size_t(i)]->activeSelf(), i == 1) << i;
        EXPECT_EQ(strip->m_strokeImgArray[size_t(i)]->sprite(), strip->m_strokeSpriteArray[i == 1 ? 1 : 0]) << i;
    }
    // The level to play blinks toward its second colour and back.
    app->StepSeconds(0.35);
    // The blink takes about 0.7 s each way: part way at 0.35 s, at the second colour at 0.7 s and
    // back at the first at 1.4 s. Frames needn't land exactly on a turning point, hence the
    // tolerance below.
    const Platform::Color half = fill(2);
    EXPECT_NE(half, colors[LevelProgressionContainer::kCurrent]);
    EXPECT_NE(half, colors[LevelProgressionContainer::kCurrentBlink]);
    app->StepSeconds(0.35);
    EXPECT_NEAR(fill(2).g, colors[LevelProgressionContainer::kCurrentBlink].g, 0.02f);
    app->StepSeconds(0.7);
    EXPECT_NEAR(fill(2).g, colors[LevelProgressionContainer::kCurrent].g, 0.02f);

    // The pictures repeat, and a new world starts with its first slot to play.
    struct Case {
        int done, world, next, position;
    };
    // With four levels per world and four pictures, 15 done gives world 15 / 4 = 3, next (3 + 1) %
    // 4 = 0 and slot 15 % 4 = 3. At 16 the world number 4 wraps to picture 0 and the slot returns
    // to 0.
    for (const Case c : {Case{0, 0, 1, 0}, Case{3, 0, 1, 3}, Case{4, 1, 2, 0}, Case{15, 3, 0, 3}, Case{16, 0, 1, 0}}) {
        // The strip is driven directly with a count, so neither the save nor a new show of the
        // menu is involved.
        strip->UpdateProgress(c.done);
        EXPECT_EQ(strip->m_worldPreviewImgArray[0]->sprite(), pictures[size_t(c.world)]) << c.done;
        EXPECT_EQ(strip->m_worldPreviewImgArray[1]->sprite(), pictures[size_t(c.next)]) << c.done;
        EXPECT_EQ(strip->positionInWorld(c.done), c.position) << c.done;
        EXPECT_EQ(fill(c.position), colors[LevelProgressionContainer::kCurrent]) << c.done;
    }
}

TEST_F(MainPanelTest, TheShopButtonShowsABadgeWhenAPurchaseIsWithinReachAndNothingWhenTheShopIsOff) {
    BootAndClaim();
    UI::PushButton* shop = menu()->m_shopBtn.get();
    EXPECT_FALSE(shop->m_notificationParent->activeSelf()) << "no coins yet";
    datas().softCurrency(500);  // a first buy of the outfits
    Reshow();
    EXPECT_TRUE(shop->m_notificationParent->activeSelf());
    EXPECT_EQ(shop->m_notificationText->text(), "!");
    // Going back to 0 shows that the badge is worked out again at a show and doesn't stay on once
    // lit.
    datas().softCurrency(0);
    Reshow();
    EXPECT_FALSE(shop->m_notificationParent->activeSelf());

    // The settings button opens the settings; the shop opens over the menu.
    Tap(std::string(ButtonNames::kSettings));
    EXPECT_EQ(Ui()["popup"], "SettingsPopup");
    // The popup is reported as soon as it opens, but its close button is tapped only after the
    // show has ended.
    Settle();
    Tap(std::string(ButtonNames::kClose));
    Settle();
    EXPECT_TRUE(Ui()["popup"].is_null());
    EXPECT_EQ(Ui()["panel"], "MainPanel");
    Tap(std::string(ButtonNames::kShop));
    EXPECT_EQ(Ui()["panel"], "ShopPanel");
    EXPECT_TRUE(menu()->gameObject()->activeSelf()) << "the menu stays under the shop";
}

TEST_F(MainPanelTest, WithTheShopAndSettingsOffTheirButtonsAreHidden) {
    BootAndClaim([](GameConfig& c, GameAssets&) {
        c.application.enableShop = false;
        c.application.enableSettings = false;
    });
    // 500 coins are enough for the badge when the shop is on, so with this sum only the
    // switched-off shop can explain its absence.
    datas().softCurrency(100000);
    Reshow();
    Settle();
    EXPECT_TRUE(Button(std::string(ButtonNames::kShop)).is_null());
    EXPECT_TRUE(Button(std::string(ButtonNames::kSettings)).is_null());
    // This check includes the parents' switches, so a button under a hidden parent counts as
    // hidden too.
    EXPECT_FALSE(menu()->m_shopBtn->gameObject()->activeInHierarchy()) << "nor its badge";
    // The start button proves that the report does list the menu's buttons, so the two nulls above
    // mean something.
    EXPECT_FALSE(Button(std::string(ButtonNames::kStart)).is_null());
}

TEST_F(MainPanelTest, TheMenuTakesTheMenuStateAndTheBackKeyLeavesItAlone) {
    BootAndClaim();
    // The handler is first asked directly, then the real key is pressed to cover the whole path
    // from the input.
    EXPECT_FALSE(menu()->OnBackAction());
    PressBack();
    EXPECT_TRUE(Ui()["popup"].is_null()) << "the root panel's back asks nothing";
    EXPECT_EQ(Ui()["panel"], "MainPanel");
    // Another state is forced first, so finding InMenu afterwards can only come from ShowPanel. No
    // frame is stepped in between, which means the state changes within the call itself.
    game()->gameState(GameManager::GameState::EndGame);
    menu()->ShowPanel(0.0f, false);
    EXPECT_EQ(game()->gameState(), GameManager::GameState::InMenu) << "before the show's delay";
}

} // namespace
