#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/PointerEvent.h"

namespace Platform {

// Keys the game reads, whatever device they come from.
enum class InputKey { Left, Right, Up, Down, Back, Submit, Count };

// What the player does, as the game reads it. The window's event pump feeds it at the
// start of each frame; scripts and tests can feed it the same way. (The interface gets
// its pointer, text and editing-key input from the window through UI::Input.)
//
// Axes "Horizontal" and "Vertical" are raw: -1, 0 or 1 from keys (arrows, WASD), or a game
// pad's stick and pad when no key is held. GetBackKeyDown() is true in the frame Escape
// or a pad's back button went down.
class Input {
public:
    static float GetAxisRaw(std::string_view axis);
    static bool GetBackKeyDown();
    static bool GetKey(InputKey key);
    static bool GetKeyDown(InputKey key);

    // Pointer events delivered this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();
    // Pointers held down now (mouse button and fingers).
    static int pointersDown();

    // ---- feeding ----
    // Starts a frame: forgets last frame's events and key presses.
    static void BeginFrame();
    static void SetKey(InputKey key, bool down);
    // A game pad's stick and pad, each -1..1 (dead zone already applied).
    static void SetPadAxes(float horizontal, float vertical);
    // Records a pointer event; false (and ignored) for a press of a pointer already down,
    // or a move or release of one that isn't.
    static bool PushPointer(const PointerEvent& event);
    // Back to no keys and no pointers (tests).
    static void Reset();
};

} // namespace Platform
