/*
 * Checks how the UI manager moves between panels, popups and overlays: what is current at once,
 * what waits for an animation, and what the back key closes first. Each test builds a fresh
 * interface, usually opens the menu as root, then makes a call and looks at the state both before
 * and after time is stepped. The checks made before a step matter as much as the later ones,
 * because the manager often changes its current panel or active popup while the old screen is
 * still animating.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/FXManager.h"
#include "platform/ui/Image.h"
#include "tests/ui_framework/UIManagerFixture.h"

namespace UIManagerTest {
namespace {

class UIManager : public UIManagerFixture {};

TEST_F(UIManager, SetUpRegistersEverythingAndSwitchesScreensOff) {
    // No frame is stepped before the checks, so registration and switching off must be complete
    // when Build returns.
    Build();
    for (const Platform::Component* screen : std::vector<const Platform::Component*>{menu, shop, win, notice, reward})
        EXPECT_FALSE(On(screen)) << screen->gameObject()->name();
    EXPECT_EQ(manager->currentPanel(), nullptr);
    EXPECT_EQ(manager->rootPanel(), nullptr);
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_EQ(manager->GetPanel<ShopPanel>(), shop);
    EXPECT_EQ(manager->GetPopup<RewardPopup>(), reward);
    EXPECT_EQ(manager->GetTopCanvas<CoinsOverlay>(), overlay);
    EXPECT_EQ(shop->UIManager(), manager);
    EXPECT_EQ(overlay->UIManager(), manager);
}

TEST_F(UIManager, UnknownClassesFailWithTheManagerAndClassNames) {
    // A derived manager is used so that the messages must carry the class of the actual object,
    // not AUIManager.
    Build<MainSceneUIManager>();
    // The overlay cases ask for the base class AUITopCanvas although a CoinsOverlay is registered:
    // lookup goes by the exact class, so a derived overlay does not answer for its base.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { manager->OpenPanel<UnregisteredPanel>(0, false, true, false, false, true); },
         "MainSceneUIManager - Do not have panel [UnregisteredPanel]."},
        {[&] { manager->ClosePanel<UnregisteredPanel>(); }, "MainSceneUIManager - Do not have panel [UnregisteredPanel]."},
        {[&] { manager->GetPanel<UnregisteredPanel>(); }, "MainSceneUIManager - Do not have panel [UnregisteredPanel]."},
        {[&] { manager->OpenPanelWithFade<UnregisteredPanel>({}, 0, false, true); },
         "MainSceneUIManager - Do not have panel [UnregisteredPanel]."},
        {[&] { manager->OpenPopup<UnregisteredPopup>(0, false); }, "MainSceneUIManager - Do not have popup [UnregisteredPopup]."},
        {[&] { manager->ClosePopup<UnregisteredPopup>(0, false); }, "MainSceneUIManager - Do not have popup [UnregisteredPopup]."},
        {[&] { manager->GetPopup<UnregisteredPopup>(); }, "MainSceneUIManager - Do not have popup [UnregisteredPopup]."},
        {[&] { manager->ShowTopCanvas<AUITopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [AUITopCanvas]."},
        {[&] { manager->HideTopCanvas<AUITopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [AUITopCanvas]."},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Reached only if the call returned normally. An exception other than a logic_error is
            // not caught here and fails the test by itself.
            ADD_FAILURE() << "no failure for: " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST_F(UIManager, TheFirstPanelOpenedIsTheRootAndClosingItByHandIsRefused) {
    Build();
    OpenMenu();
    EXPECT_EQ(manager->rootPanel(), menu);
    EXPECT_TRUE(menu->CanClick());
    manager->ClosePanel<MenuPanel>();
    // Gives a hide that was started in spite of the refusal the time to switch the menu off, so
    // the next check would notice it.
    Settle();
    EXPECT_TRUE(On(menu));
    EXPECT_TRUE(log.Contains("AUIManager - You attempting to close manually the root panel"));
}

TEST_F(UIManager, APanelOpenedWithoutInstantFlagsWaitsForTheCurrentOneToHide) {
    Build();
    OpenMenu();
    // With the last argument false the switch waits for the menu's hide, yet the new panel is
    // returned at once, before it is on or current.
    WinPanel* opened = manager->OpenPanel<WinPanel>(0.0f, false, true, false, false, false);
    EXPECT_EQ(opened, win);
    app.StepSeconds(kDuration * 0.5);
    EXPECT_EQ(manager->currentPanel(), menu);
    EXPECT_FALSE(On(win));
    EXPECT_FALSE(menu->CanClick());  // blocked while it hides
    // Now 0.7 s after the call: the menu's hide ended at 0.4 s and the win panel, whose show runs
    // until about 0.8 s, is on but still moving.
    Settle();
    EXPECT_EQ(manager->currentPanel(), win);
    EXPECT_TRUE(On(win));
    EXPECT_FALSE(On(menu));
    EXPECT_EQ(win->shows, 1);
    // The handler that opened the next panel must be gone, or the menu's next close would run it
    // again.
    EXPECT_TRUE(menu->OnCloseAnimationFinishedAction.empty());
    EXPECT_EQ(manager->previousPanels().Count(), 1u);
}

TEST_F(UIManager, AnInstantHideStillTakesItsDurationBeforeSwitchingOff) {
    Build();
    OpenMenu();
    manager->OpenPanel<ShopPanel>(0.0f, true, true, false, false, true);
    // An empty handler goes in first, so the counting one proves that handlers behind the first
    // are reached too.
    shop->OnCloseAnimationFinishedAction.Add([] {});
    int finished = 0;
    shop->OnCloseAnimationFinishedAction.Add([&] { ++finished; });
    EXPECT_TRUE(shop->CanClick());  // an instant show unblocks in the same step
    // Closes the panel directly instead of through the manager; the second argument makes the hide
    // instant.
    shop->Close(0.0f, true);
    auto* part = shop->m_containerMoveArray[0].get();
    EXPECT_FLOAT_EQ(part->m_canvasGroup->alpha(), 0.0f);  // the parts go at once...
    // 0.35 s is just short of the 0.4 s hide; the 0.1 s step below brings the total to 0.45 s,
    // just past it.
    app.StepSeconds(kDuration - 0.05);
    EXPECT_TRUE(On(shop));  // ...the panel waits its hide duration
    EXPECT_EQ(finished, 0);
    app.StepSeconds(0.1);
    EXPECT_FALSE(On(shop));
    EXPECT_EQ(finished, 1);
}

// The plain manager ignores this press; MainSceneUIManager answers the same press with the leave
// popup, as the next test shows.
TEST_F(UIManager, BackOnTheRootWithNoHistoryDoesNothingHere) {
    Build();
    OpenMenu();
    PressBack();
    Settle();
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_EQ(manager->currentPanel(), menu);
    EXPECT_TRUE(On(menu));
}

TEST_F(UIManager, BackOnTheRootWithNoHistoryInTheMainSceneAsksToLeave) {
    Build<MainSceneUIManager>();
    OpenMenu();
    PressBack();
    // Checked without settling: the popup is active and on in the very frame that handled the key.
    EXPECT_EQ(manager->activePopup(), leave);
    EXPECT_TRUE(On(leave));
    EXPECT_EQ(manager->currentPanel(), menu);
}

TEST_F(UIManager, BackWithANonClosablePopupDoesNothingAtAll) {
    Build();
    OpenMenu();
    // The fourth argument makes the shop additive, so there is a panel that back could close if
    // the popup let the press through.
    manager->OpenPanel<ShopPanel>(0.0f, false, true, true, false, true);
    manager->OpenPopup<NoticePopup>(0.0f, false);
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(manager->activePopup(), notice);
    EXPECT_TRUE(On(notice));
    EXPECT_EQ(manager->currentPanel(), shop);
    EXPECT_TRUE(On(shop));
    // The one entry is the menu; a press that had reached the shop would have taken it off the
    // history.
    EXPECT_EQ(manager->previousPanels().Count(), 1u);
}

TEST_F(UIManager, BackClosesInOrderTheProcessingOverlayThenAPopupThenThePanel) {
    Build();
    OpenMenu();
    manager->OpenPanel<ShopPanel>(0.0f, false, true, true, false, true);
    manager->OpenPopup<RewardPopup>(0.0f, false);
    manager->OpenProcessingPopup("Buying...");
    Settle();
    EXPECT_EQ(processing->message(), "");  // no message text authored here

    PressBack();
    EXPECT_FALSE(manager->processingShown());
    EXPECT_EQ(manager->activePopup(), reward);

    // The active popup is cleared as soon as its hide begins, while the object stays on until the
    // hide is over; hence the Settle before checking the object.
    PressBack();
    EXPECT_EQ(manager->activePopup(), nullptr);
    Settle();
    EXPECT_FALSE(On(reward));
    EXPECT_EQ(manager->currentPanel(), shop);

    PressBack();
    Settle();
    EXPECT_EQ(manager->currentPanel(), menu);
}

TEST_F(UIManager, BackFromAnAdditivePanelKeepsThePanelBelowWithoutShowingItAgain) {
    Build();
    OpenMenu();
    manager->OpenPanel<ShopPanel>(0.0f, false, true, true, false, true);
    EXPECT_TRUE(On(menu));  // additive: the menu stays shown below
    EXPECT_EQ(manager->currentPanel(), shop);
    Settle();
    PressBack();
    // The menu is current again in the frame of the press, before the shop has finished hiding.
    EXPECT_EQ(manager->currentPanel(), menu);
    Settle();
    EXPECT_FALSE(On(shop));
    EXPECT_TRUE(On(menu));
    // The one show is from OpenMenu. A second would mean that back replayed the animation of a
    // panel that never left the screen.
    EXPECT_EQ(menu->shows, 1);
    EXPECT_EQ(manager->previousPanels().Count(), 0u);
}

TEST_F(UIManager, BackToAPanelThatHasHiddenShowsItAgain) {
    Build();
    OpenMenu();
    manager->OpenPanel<WinPanel>(0.0f, false, true, false, false, true);
    Settle();
    EXPECT_FALSE(On(menu));
    PressBack();
    Settle();
    EXPECT_EQ(manager->currentPanel(), menu);
    // One show from OpenMenu and one from back, needed because the menu had been switched off.
    EXPECT_EQ(menu->shows, 2);
    // The hide had faded the part out, so full alpha proves that the second show ran to its end
    // and not merely that the object is on.
    EXPECT_FLOAT_EQ(menu->m_containerMoveArray[0]->m_canvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(On(win));
}

TEST_F(UIManager, APanelMayKeepTheBackKeyUnlessForced) {
    Build();
    OpenMenu();
    manager->OpenPanel<LockedPanel>(0.0f, true, true, false, true, true);
    PressBack();
    EXPECT_EQ(manager->currentPanel(), locked);
    // The forced call does not let the panel's OnBackAction keep it open.
    manager->Back(true);
    EXPECT_EQ(manager->currentPanel(), menu);
    EXPECT_TRUE(On(menu));
}

TEST_F(UIManager, ASecondPopupWaitsForTheFirstToClose) {
    Build();
    OpenMenu();
    manager->OpenPopup<RewardPopup>(0.0f, false);
    // The call returns the popup even though it is only queued and still off.
    EXPECT_EQ(manager->OpenPopup<GiftPopup>(0.0f, false), gift);
    Settle();
    EXPECT_FALSE(On(gift));
    ASSERT_EQ(manager->succesivePopups().size(), 1u);

    manager->CloseActivePopup(false);
    // After 0.5 s the first popup's hide (0.4 s) is over and the gift is about 0.1 s into its
    // show: on and active, but not clickable until the Settle further down.
    Settle();
    EXPECT_FALSE(On(reward));
    EXPECT_TRUE(On(gift));
    EXPECT_EQ(manager->activePopup(), gift);
    EXPECT_TRUE(manager->succesivePopups().empty());
    Settle();
    EXPECT_TRUE(gift->CanClick());
}

TEST_F(UIManager, OpeningAQueuedPopupAgainShowsItAtOnceAndKeepsItQueued) {
    Build();
    OpenMenu();
    manager->OpenPopup<RewardPopup>(0.0f, false);
    manager->OpenPopup<GiftPopup>(0.0f, false);
    // The first call for the gift queued it behind the reward; this second one makes it active at
    // once without removing the queue entry, so the queue still holds one.
    manager->OpenPopup<GiftPopup>(0.0f, false);
    EXPECT_TRUE(On(gift));
    EXPECT_EQ(manager->activePopup(), gift);
    EXPECT_EQ(manager->succesivePopups().size(), 1u);
    Settle();
    EXPECT_FALSE(On(reward));  // pushed out by the new active popup
    EXPECT_TRUE(On(gift));
    EXPECT_TRUE(manager->succesivePopups().empty());  // taken off the queue when the first closed
}

TEST_F(UIManager, APopupQueuedAfterAnEarlierShowIsClickableAgain) {
    Build();
    OpenMenu();
    manager->OpenPopup<GiftPopup>(0.0f, false);
    Settle();
    manager->CloseActivePopup(false);
    Settle();
    EXPECT_FALSE(gift->CanClick());  // its hide left the blocker on
    manager->OpenPopup<RewardPopup>(0.0f, false);
    manager->OpenPopup<GiftPopup>(0.0f, false);
    manager->CloseActivePopup(false);
    // Two waits, 1.0 s in all, cover the reward's hide and then the gift's show, 0.8 s together.
    Settle();
    Settle();
    EXPECT_EQ(manager->activePopup(), gift);
    EXPECT_TRUE(gift->CanClick());
}

TEST_F(UIManager, APanelOpenedBehindTheFadeOpensOnceTheScreenIsCovered) {
    Build();
    GameObject* fadeObject = GameObject::Create<RectTransform>("Fade", manager->transform());
    auto* fade = fadeObject->AddComponent<Platform::UI::Image>();
    // Build makes no FX manager; this is the one test here that fades, so it adds its own together
    // with the image to fade.
    auto* fx = GameObject::Create("FX")->AddComponent<Brindo::FXManager>();
    fx->m_fadeImg = fade;
    OpenMenu();
    int covered = 0;
    EXPECT_EQ(manager->OpenPanelWithFade<ShopPanel>([&] { ++covered; }, 0.0f, false, true), shop);
    EXPECT_FALSE(On(shop));
    // Steps up to 120 frames and gives false if the action has not run by then.
    EXPECT_TRUE(app.StepUntil([&] { return covered == 1; }, 120));
    // The shop is already current when the action has run, so the action can rely on the new panel
    // being open.
    EXPECT_EQ(manager->currentPanel(), shop);
    EXPECT_TRUE(On(shop));
    EXPECT_EQ(fade->color().a, 1.0f);  // still covered when the action runs
    EXPECT_TRUE(fx->fading());         // and uncovering
    Settle();
    EXPECT_FALSE(On(menu));
    // Checked again after the uncovering, to catch an action that runs a second time.
    EXPECT_EQ(covered, 1);
}

TEST_F(UIManager, OverlaysAreShownAndHiddenThroughTheManager) {
    Build();
    EXPECT_EQ(manager->ShowTopCanvas<CoinsOverlay>(), overlay);
    // No step in between: the overlay is visible as soon as the call returns, and hidden just as
    // quickly below.
    EXPECT_TRUE(overlay->Visible());
    manager->HideTopCanvas<CoinsOverlay>();
    EXPECT_FALSE(overlay->Visible());
}

TEST_F(UIManager, DestroyingTheInterfaceWithAQueuedPopupShowsNothingMore) {
    Build();
    OpenMenu();
    manager->OpenPopup<RewardPopup>(0.0f, false);
    manager->OpenPopup<GiftPopup>(0.0f, false);
    // Takes the canvas with all its screens while the gift still waits for the reward to close.
    // The fixture's screen pointers are dead after this, so only the log is checked.
    Platform::Object::Destroy(manager->gameObject());
    app.Step(2);
    // This message would appear if the reward's end started the queued gift's show on an object
    // that is going away.
    EXPECT_FALSE(log.Contains("Coroutine couldn't be started"));
}

} // namespace
} // namespace UIManagerTest
