/*
 * Checks the component that slides and fades a piece of interface between a shown and a hidden
 * place. The tests build parts directly on a bare canvas, ask them to show or hide, either at once
 * or animated, and step the app past the half-second duration. The last one goes through a panel,
 * which drives the parts listed in it.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/UIStyle.h"

namespace {

using namespace Brindo::UI;
using Platform::GameObject;
using Platform::UI::RectTransform;

class MoveAndFade : public ::testing::Test {
protected:
    // Members are built before this body runs, so the app already exists when the canvas is
    // created.
    MoveAndFade() { canvas = GameObject::Create<RectTransform>("Canvas"); canvas->AddComponent<Platform::UI::Canvas>(); }

    // The offset and the group decide what can be animated: a zero offset gives no move, and no
    // group gives no fade.
    MoveAndFadeRectTransform* Part(glm::vec2 at, glm::vec2 hideOffset, bool withGroup) {
        RectTransform* rt = Style::Centered("Part", canvas->transform(), at, glm::vec2(100.0f));
        auto* part = rt->gameObject()->AddComponent<MoveAndFadeRectTransform>();
        part->m_rectTfm = rt;
        part->m_HideOffset = hideOffset;
        part->m_duration = 0.5f;
        if (withGroup) part->m_canvasGroup = rt->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
        return part;
    }

    Platform::HeadlessApp app;
    GameObject* canvas = nullptr;
};

TEST_F(MoveAndFade, TakesItsTwoPositionsOnceAtItsFirstShowOrHide) {
    MoveAndFadeRectTransform* part = Part({0, 0}, {0, -300}, true);
    part->m_rectTfm->anchoredPosition({50, 80});  // moved before the first use: this is the shown place
    // The second argument makes the change at once. Hidden is the shown place plus the offset:
    // (50, 80) + (0, -300) = (50, -220).
    part->SetVisible(false, true);
    EXPECT_EQ(part->m_rectTfm->anchoredPosition(), glm::vec2(50, -220));
    EXPECT_FLOAT_EQ(part->m_canvasGroup->alpha(), 0.0f);

    // The animated show must still end at (50, 80), not at the place the part was moved to here.
    part->m_rectTfm->anchoredPosition({400, 400});  // later moves don't change the two places
    part->SetVisible(1, false);
    app.StepSeconds(0.6);
    EXPECT_EQ(part->m_rectTfm->anchoredPosition(), glm::vec2(50, 80));
    EXPECT_FLOAT_EQ(part->m_canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(part->PosesArray()[0], glm::vec2(50, -220));
    EXPECT_TRUE(part->IsVisible());
}

TEST_F(MoveAndFade, WithoutOffsetOrGroupItNeverMoves) {
    MoveAndFadeRectTransform* part = Part({10, 20}, {0, 0}, false);
    EXPECT_FALSE(part->UseMoveTween());
    EXPECT_FALSE(part->UseFadeTween());
    // Both the animated and the immediate request are accepted and leave the part where it is.
    part->SetVisible(false, false);
    app.StepSeconds(0.6);
    part->SetVisible(true, true);
    EXPECT_EQ(part->m_rectTfm->anchoredPosition(), glm::vec2(10, 20));
}

TEST_F(MoveAndFade, AFadeReportsItsEndAndANewRequestCutsTheRunningOne) {
    MoveAndFadeRectTransform* part = Part({0, 0}, {300, 0}, true);
    int finished = 0;
    Platform::Subscription sub = part->onTweenFinishAction.Subscribe([&] { ++finished; });
    part->SetVisible(false, true);
    part->SetVisible(true, false);
    // Half of the 0.5 s duration, so the show is still running when the next request comes.
    app.StepSeconds(0.25);
    part->SetVisible(false, false);  // turns back from half way
    app.StepSeconds(0.6);
    // One report in all: neither the immediate hide nor the show that was cut short adds one.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(part->m_canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(part->m_rectTfm->anchoredPosition(), glm::vec2(300, 0));
}

TEST_F(MoveAndFade, APanelLeavesPartsWhoseObjectIsOffAlone) {
    RectTransform* rt = Style::Stretched("Panel", canvas->transform());
    rt->gameObject()->SetActive(false);  // created when first switched on
    auto* panel = rt->gameObject()->AddComponent<AUIPanel>();
    MoveAndFadeRectTransform* shown = Part({0, 0}, {0, -300}, true);
    MoveAndFadeRectTransform* off = Part({0, 0}, {0, -300}, true);
    shown->transform()->SetParent(rt);
    off->transform()->SetParent(rt);
    off->gameObject()->SetActive(false);
    // The list has to be filled before the panel is switched on, because that is when the panel
    // resets its parts.
    panel->m_containerMoveArray = {shown, off};
    rt->gameObject()->SetActive(true);

    EXPECT_FLOAT_EQ(shown->m_canvasGroup->alpha(), 0.0f);  // reset to hidden when created
    // Still fully opaque and in place, so the reset passed over this part.
    EXPECT_FLOAT_EQ(off->m_canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(off->m_rectTfm->anchoredPosition(), glm::vec2(0, 0));
}

} // namespace
