#include <vector>

#include "GameplayFixture.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using namespace Brindo::InputControllers;
using Platform::Input;

namespace {

// A full-screen slide area on a canvas; the main camera's orthographic size is 5, so a drag
// of the screen's full height (1920 px) measures 10.
class SlideAreaTest : public GameplayFixture {
protected:
    void SetUp() override {
        Platform::Engine::Current().GetModule<Platform::UI::EventSystem>().pixelDragThreshold(0.0f);
        auto* canvasObject = Platform::GameObject::Create<Platform::UI::RectTransform>("Canvas");
        canvasObject->AddComponent<Platform::UI::Canvas>();
        auto* go = Platform::GameObject::Create<Platform::UI::RectTransform>("SlideArea", canvasObject->transform());
        auto* rt = go->transformAs<Platform::UI::RectTransform>();
        rt->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        rt->sizeDelta(glm::vec2(0.0f));
        area = go->AddComponent<SlideArea>();
        input = go->AddComponent<InputManager>();
        input->m_slideArea = Platform::Ref<SlideArea>(area);
        drags = SlideArea::onDragAction.Subscribe([this](glm::vec2 d) { dragged.push_back(d); });
        app->Step(1);
    }

    SlideArea* area = nullptr;
    InputManager* input = nullptr;
    std::vector<glm::vec2> dragged;
    Platform::Subscription drags;
};

TEST_F(SlideAreaTest, ADragIsAnnouncedAtOnceAndConsumedByTheNextFrame) {
    int presses = 0, slides = 0;
    auto p = SlideArea::onPointerDownAction.Subscribe([&] { ++presses; });
    auto s = area->onHorizontalSlideAction.Subscribe([&] { ++slides; });
    Input::PointerDown(0, {540, 960});
    app->Step(1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(InputManager::isMoving());
    // The pivot is the screen's centre: touches are measured from there.
    EXPECT_EQ(area->touchPosition, glm::vec2(0.0f));

    Input::PointerMove(0, {540 + 192, 960 + 96}); // diagonal: a tenth of the height across
    app->Step(1);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_NEAR(dragged[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(dragged[0].y, 0.5f, 1e-4f); // the notification keeps both components
    EXPECT_EQ(slides, 1);
    EXPECT_NEAR(area->touchPosRatio.x, 192.0f / 1080.0f * 2.0f, 1e-4f);
    EXPECT_NEAR(area->touchPosRatio.y, 96.0f / 1920.0f * 2.0f, 1e-4f);
    // The per-frame value: the same drag, horizontal only.
    input->m_sensitivity = 2.0f;
    EXPECT_NEAR(InputManager::moveDelta().x, 2.0f, 1e-4f);
    EXPECT_EQ(area->delta.y, 0.0f);
    app->Step(1); // no drag: zero
    EXPECT_EQ(area->delta, glm::vec2(0.0f));
    EXPECT_FALSE(area->moved());

    Input::PointerUp(0, {732, 1056});
    app->Step(1);
    EXPECT_FALSE(InputManager::isMoving());
    EXPECT_EQ(area->touchPosition, glm::vec2(0.0f));
}

TEST_F(SlideAreaTest, TouchCountFollowsPressesAndReleases) {
    area->OnPointerUp({}); // a release with no press
    EXPECT_EQ(area->touchCount(), 0);
    Input::PointerDown(0, {300, 900});
    Input::PointerDown(1, {700, 900});
    app->Step(1);
    EXPECT_EQ(area->touchCount(), 2);
    Input::PointerUp(1, {700, 900});
    app->Step(1);
    EXPECT_TRUE(area->isMoving());
    EXPECT_EQ(area->touchCount(), 1);
    area->enabled(false);
    area->enabled(true); // enabling starts the count again
    EXPECT_EQ(area->touchCount(), 0);
}

TEST_F(SlideAreaTest, HeldArrowsDriveTheDeltaAndLeaveThePendingDragForLater) {
    Input::SetKey(Platform::InputKey::Right, true);
    Input::PointerDown(0, {540, 960});
    Input::PointerMove(0, {540 + 96, 960});
    app->Step(1);
    EXPECT_NEAR(area->delta.x, 2.0f / 60.0f, 1e-5f); // the axis × frame time × 2
    EXPECT_NEAR(area->pointerDelta.x, 0.5f, 1e-4f);  // still pending
    Input::SetKey(Platform::InputKey::Right, false);
    app->Step(1);
    EXPECT_NEAR(area->delta.x, 0.5f, 1e-4f);
    EXPECT_EQ(area->pointerDelta, glm::vec2(0.0f));
}

} // namespace
