/*
 * Builds a small interface in code for the manager tests: one canvas carrying the manager, with
 * four panels, four popups, a processing overlay and a top overlay below it. A test calls Build
 * first, since it fills the pointers that the other helpers and the tests use. The screens go into
 * the manager's own lists as they are created, all inside one engine hold. After that a test
 * drives the manager directly or through the back key and moves time on by stepping the headless
 * app.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InvisibleGraphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AClosablePopup.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/LeaveGamePopup.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/UIStyle.h"

namespace UIManagerTest {

using namespace Brindo::UI;
using Platform::GameObject;
using Platform::UI::RectTransform;

// A panel that counts the shows it started.
class CountingPanel : public AUIPanel {
public:
    // Tells a panel that was shown again from one that simply stayed on: both end up active, but
    // only the first raises the count.
    int shows = 0;
    Platform::Coroutine ShowPanelCR(float delay, bool instant) override {
        ++shows;
        return AUIPanel::ShowPanelCR(delay, instant);
    }
};
class MenuPanel : public CountingPanel {};
class ShopPanel : public CountingPanel {};
class WinPanel : public CountingPanel {};
// A panel that keeps the back key to itself.
class LockedPanel : public CountingPanel {
public:
    // An ordinary back press leaves this panel current; Back(true) goes past the answer.
    bool OnBackAction() override { return false; }
};
// Never added to the manager's lists, so a lookup by its class must fail.
class UnregisteredPanel : public AUIPanel {};

class NoticePopup : public AUIPopup {};  // the base answers false to IsClosable
class RewardPopup : public AClosablePopup {};
class GiftPopup : public AClosablePopup {};
class UnregisteredPopup : public AUIPopup {};
class CoinsOverlay : public AUITopCanvas {};

// A canvas with a manager of class M, the panels, popups, processing overlay and overlay
// above, each with a click blocker; panels with one sliding part.
class UIManagerFixture : public ::testing::Test {
protected:
    static constexpr float kDuration = 0.4f;  // every show and hide

    void SetUp() override { Platform::Screen::SetSize(1080, 1920); }
    // Input is static state, so a key still down at the end of one test would otherwise reach the
    // next.
    void TearDown() override { Platform::Input::Reset(); }

    // M may be a derived manager; the fixture keeps it as AUIManager and the caller gets the exact
    // type back.
    template <class M = AUIManager>
    M* Build() {
        // The manager component is added before its lists are filled, so the whole build sits
        // inside the hold. Without a single step after EndHold, the tests already find the screens
        // registered and switched off.
        app.engine().BeginHold();
        GameObject* root = GameObject::Create<RectTransform>("Canvas");
        root->AddComponent<Platform::UI::Canvas>();
        auto* m = root->AddComponent<M>();
        // Must come before the first AddPanel or AddPopup, which append to this manager's lists.
        manager = m;
        menu = AddPanel<MenuPanel>(root, "Menu");
        shop = AddPanel<ShopPanel>(root, "Shop");
        win = AddPanel<WinPanel>(root, "Win");
        locked = AddPanel<LockedPanel>(root, "Locked");
        notice = AddPopup<NoticePopup>(root, "Notice");
        reward = AddPopup<RewardPopup>(root, "Reward");
        gift = AddPopup<GiftPopup>(root, "Gift");
        leave = AddPopup<LeaveGamePopup>(root, "LeaveGame");
        GameObject* processingObject = Style::Stretched("Processing", root->transform())->gameObject();
        processing = processingObject->AddComponent<ProcessingPopup>();
        // The processing popup is not in m_popups but has its own field, and it is switched off by
        // hand here.
        processingObject->SetActive(false);
        manager->m_processingPopup = processing;
        overlay = GameObject::Create<RectTransform>("Overlay", root->transform())->AddComponent<CoinsOverlay>();
        manager->m_topCanvases.emplace_back(overlay);
        app.engine().EndHold();
        return m;
    }

    template <class P>
    P* AddPanel(GameObject* root, const std::string& name) {
        RectTransform* rt = Style::Stretched(name, root->transform());
        auto* panel = rt->gameObject()->AddComponent<P>();
        panel->m_blockClickGO = Blocker(rt);
        RectTransform* partRect = Style::Centered("Part", rt, glm::vec2(0.0f, 100.0f), glm::vec2(200.0f));
        auto* part = partRect->gameObject()->AddComponent<MoveAndFadeRectTransform>();
        part->m_rectTfm = partRect;
        part->m_canvasGroup = partRect->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
        // The hidden position lies 300 units below the shown one.
        part->m_HideOffset = glm::vec2(0.0f, -300.0f);
        part->m_duration = kDuration;
        panel->m_containerMoveArray.emplace_back(part);
        manager->m_panels.emplace_back(panel);
        return panel;
    }

    template <class P>
    P* AddPopup(GameObject* root, const std::string& name) {
        RectTransform* rt = Style::Stretched(name, root->transform());
        auto* popup = rt->gameObject()->AddComponent<P>();
        popup->m_blockClickGO = Blocker(rt);
        manager->m_popups.emplace_back(popup);
        return popup;
    }

    static GameObject* Blocker(RectTransform* parent) {
        RectTransform* rt = Style::Stretched("Blocker", parent);
        rt->gameObject()->AddComponent<Platform::UI::InvisibleGraphic>();
        return rt->gameObject();
    }

    // The back key goes down for one frame.
    void PressBack() {
        Platform::Input::SetKey(Platform::InputKey::Back, true);
        app.Step();
        // The release gets no step of its own, so the caller looks at the state right after the
        // frame that handled the press.
        Platform::Input::SetKey(Platform::InputKey::Back, false);
    }

    // Opens the menu the way the game does and lets its show finish.
    void OpenMenu() {
        // As the first panel opened, the menu also becomes the root.
        manager->OpenPanel<MenuPanel>(0.0f, false, true, false, false, true);
        app.StepSeconds(kDuration + 0.05);
    }
    // Runs 0.5 s, enough for one show or hide of 0.4 s but not for a hide followed by a show (0.8
    // s); tests that wait for both call it twice.
    void Settle() { app.StepSeconds(kDuration + 0.1); }

    // Reads the object's own switch, so a screen still sliding out counts as on.
    static bool On(const Platform::Component* c) { return c->gameObject()->activeSelf(); }

    // Declared before the app and so destroyed after it: messages logged during the app's teardown
    // still have a capture to go to.
    Platform::Log::Capture log;
    Platform::HeadlessApp app;
    // These pointers are null until Build and own nothing; they must not be used once the canvas
    // has been destroyed.
    AUIManager* manager = nullptr;
    MenuPanel* menu = nullptr;
    ShopPanel* shop = nullptr;
    WinPanel* win = nullptr;
    LockedPanel* locked = nullptr;
    NoticePopup* notice = nullptr;
    RewardPopup* reward = nullptr;
    GiftPopup* gift = nullptr;
    LeaveGamePopup* leave = nullptr;
    ProcessingPopup* processing = nullptr;
    CoinsOverlay* overlay = nullptr;
};

} // namespace UIManagerTest
