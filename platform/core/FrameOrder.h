#pragma once

namespace Platform {

// The parts of a frame in which engine modules run, in frame order.
enum class FramePhase {
    Platform,   // platform events and input, before any update
    FixedStep,  // each fixed step, after FixedUpdate of the behaviours
    Tweens,     // after the coroutines, before LateUpdate
    Cameras,    // after LateUpdate
    Render,
    EndOfFrame, // after the frame's destructions, before a scene switch
};

// Where an engine module runs: its phase, then its place in the phase (lower first).
struct ModuleOrder {
    FramePhase phase = FramePhase::Platform;
    int priority = 0;
};

// Every engine module's place in the frame, written once. The engine runs its modules
// sorted by (phase, priority), whichever was made first.
namespace FrameOrder {
// The window's events are pumped (they feed the input)...
inline constexpr ModuleOrder kWindow{FramePhase::Platform, 0};
// ...what was fed since the last frame becomes this frame's input...
inline constexpr ModuleOrder kInput{FramePhase::Platform, 100};
// ...and the interface gets its pointer, text and key events.
inline constexpr ModuleOrder kEventSystem{FramePhase::Platform, 200};
inline constexpr ModuleOrder kPhysics{FramePhase::FixedStep, 0};
// Animators pose their objects; tweens then animate on top of the pose.
inline constexpr ModuleOrder kAnimators{FramePhase::Tweens, 0};
inline constexpr ModuleOrder kTweens{FramePhase::Tweens, 100};
// The camera brains settle the views; canvases then lay out for them.
inline constexpr ModuleOrder kCameras{FramePhase::Cameras, 0};
inline constexpr ModuleOrder kCanvases{FramePhase::Cameras, 100};
inline constexpr ModuleOrder kRender{FramePhase::Render, 0};
inline constexpr ModuleOrder kAudio{FramePhase::EndOfFrame, 0};
} // namespace FrameOrder

} // namespace Platform
