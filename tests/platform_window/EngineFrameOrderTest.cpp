#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/AnimatorModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraModule.h"
#include "platform/core/HeadlessApp.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/WindowModule.h"

using namespace Platform;

// The desktop frame, whichever module the game happens to make first: the window's
// events feed the input before the interface gets it; animators pose before tweens;
// camera brains settle before canvases lay out for them.
TEST(EngineFrameOrder, TheEngineModulesRunInTheStatedOrderWhicheverIsMadeFirst) {
    HeadlessApp app;
    Engine& e = app.engine();
    e.GetModule<AudioSystem>();
    e.GetModule<UI::CanvasSystem>();
    e.GetModule<TweenManager>();
    e.GetModule<UI::EventSystem>();
    e.GetModule<RenderSystem>();
    e.GetModule<CameraModule>();
    e.GetModule<InputModule>();
    e.GetModule<AnimatorModule>();
    e.GetModule<PhysicsWorld>();
    e.GetModule<WindowModule>();
    const std::vector<const EngineModule*> expected = {
        e.FindModule<WindowModule>(),  e.FindModule<InputModule>(),      e.FindModule<UI::EventSystem>(),
        e.FindModule<PhysicsWorld>(),  e.FindModule<AnimatorModule>(),   e.FindModule<TweenManager>(),
        e.FindModule<CameraModule>(),  e.FindModule<UI::CanvasSystem>(), e.FindModule<RenderSystem>(),
        e.FindModule<AudioSystem>(),
    };
    EXPECT_EQ(e.modulesInOrder(), expected);
}
