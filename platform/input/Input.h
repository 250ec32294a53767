#pragma once
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Event.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputKeys.h"
#include "platform/input/PointerEvent.h"

namespace Platform {

// What the player does, from every source, in one place. The window backend (or a web
// page), scripts, bots and tests feed it; the interface's event system, gameplay and bots
// read it. What is fed between two frames becomes the next frame's input at the start of
// that frame (InputModule, after the window's events and before the interface gets
// them), so every reader sees the same input for the whole frame.
//
// Pointers: the mouse (kMouse) and fingers (0, 1, ... in the order they touched), in
// screen pixels, origin at the bottom left, +y up. A press of a pointer already down, or
// a move or release of one that isn't, is dropped; a cancel lets go without a click.
// Axes "Horizontal" and "Vertical" are raw: -1, 0 or 1 from keys (arrows, WASD), or a
// game pad's stick and pad when no key is held. GetKeyDown (GetBackKeyDown for Escape or
// a pad's back button) is true in the one frame the key went down. Text and editing keys
// go to the focused text field, in order with the pointer events.
class Input {
public:
    static constexpr int kMouse = PointerEvent::kMouse;

    // ---- reading ----
    static float GetAxisRaw(std::string_view axis);
    static bool GetKey(InputKey key);
    static bool GetKeyDown(InputKey key);
    static bool GetBackKeyDown() { return GetKeyDown(InputKey::Back); }
    // This frame's pointer events, text and editing keys, in the order they happened.
    static const std::vector<InputEvent>& events();
    // Pointers held down now (mouse button and fingers).
    static int pointersDown();
    // Where pointer `id` is while it is held; false when it isn't.
    static bool GetPointer(int id, glm::vec2& position);

    // ---- feeding (any time; it counts from the start of the next frame) ----
    static void PushPointer(const PointerEvent& event);
    // PushPointer stamped with the current real time.
    static void PointerDown(int id, const glm::vec2& position);
    static void PointerMove(int id, const glm::vec2& position);
    static void PointerUp(int id, const glm::vec2& position);
    static void PointerCancel(int id);
    // Typed text (UTF-8) for the focused input field.
    static void PushText(std::string_view utf8);
    static void PushEditKey(EditKey key);
    static void SetKey(InputKey key, bool down);
    // A game pad's stick and pad, each -1..1 (dead zone already applied).
    static void SetPadAxes(float horizontal, float vertical);

    // Makes what was fed so far this frame's input (InputModule, each frame).
    static void BeginFrame();
    // Nothing held, nothing fed (when an engine goes, and in tests).
    static void Reset();

    // Feeding keeps at most this many events between two frames; the oldest go first.
    static constexpr size_t kMaxPending = 4096;

    // Everything fed for one frame, as BeginFrame takes it (before stray pointer events are
    // dropped): what a session recording keeps.
    struct Fed {
        const std::vector<InputEvent>& events;
        std::array<bool, size_t(InputKey::Count)> held, pressed; // pressed since the last frame
        float padHorizontal, padVertical;
    };
    // Raised by BeginFrame with what it takes.
    static inline Event<const Fed&> onBeginFrame;
};

} // namespace Platform
