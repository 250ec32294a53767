/*
 * Gives interface tests a running headless engine, short ways to build canvases and rectangles,
 * and a component that logs the pointer events it receives. A test builds its tree, feeds pointer
 * input and then runs a frame, which is when the input is delivered. The screen size is shared
 * static state, so the fixture sets it around every test.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace UiTest {

using namespace Platform;
using namespace Platform::UI;

// An engine with a portrait screen; puts the screen back afterwards.
class UiFixture : public ::testing::Test {
protected:
    // The `app` member is constructed before this runs and destroyed after TearDown, so the engine
    // starts with whatever size the previous test left. That is why the size is restored at the
    // end as well as set here.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    HeadlessApp app;

    EventSystem& Events() { return app.engine().GetModule<EventSystem>(); }
    CanvasSystem& Canvases() { return app.engine().GetModule<CanvasSystem>(); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        // A canvas is a root object here, created without a parent, and it gets a RectTransform in
        // place of a plain transform so that children can be laid out against its rectangle.
        GameObject* go = GameObject::Create<RectTransform>(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder(sortingOrder);
        return canvas;
    }
    // A child placed by anchors, pivot, anchored position and size.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        return RectTransform::Create(name, parent, anchorMin, anchorMax, pivot, position, size);
    }
    // A centred box: `centre` in canvas units from the parent's centre.
    static RectTransform* Box(const std::string& name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
        // With both anchors on the parent's centre, `size` is the real size and does not follow
        // the parent. On a 1080 x 1920 canvas, centre (0, 0) and size (200, 100) cover x from 440
        // to 640 and y from 910 to 1010.
        return MakeRect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), centre, size);
    }
    static Image* ImageOn(RectTransform* rt) { return rt->gameObject()->AddComponent<Image>(); }
    // Fills its parent, which need not be the screen: the anchors span the whole parent and the
    // zero size adds nothing to that span. It keeps following when the parent is resized.
    static RectTransform* FullScreen(const std::string& name, Transform* parent) {
        return MakeRect(name, parent, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    }

    // Delivers the input fed so far.
    void Deliver() { app.Step(); }
    // Press and release are both queued before a single frame runs. A test that needs a hold or a
    // drag across frames has to feed the input itself and call Deliver between the steps.
    void Tap(glm::vec2 at, int id = Input::kMouse) {
        Input::PointerDown(id, at);
        Input::PointerUp(id, at);
        Deliver();
    }
};

// Writes down every pointer event it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Holds one entry per "drag" in `events`, in the same order, so the second delta belongs to
    // the second "drag". Neither list is cleared here; a test that wants a fresh start clears them
    // itself.
    std::vector<glm::vec2> dragDeltas;

    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& data) override {
        events.push_back("drag");
        dragDeltas.push_back(data.delta);
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
    // Turns the log into one string, so that a single comparison checks both which events came and
    // their order: "down", "up", "click" gives "down up click". With no events it is empty.
    std::string Joined() const {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

} // namespace UiTest
