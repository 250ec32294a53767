#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Platform::UI {

// Editing keys the text input field understands.
enum class EditKey { Backspace, Delete, Return, Left, Right, Home, End };

// The queue of pointer, text and key input that the window backend (its pointer sink and
// text hooks) or a test fills.
// The event system delivers it at the start of the next frame, before any update.
// Positions are screen pixels: origin bottom-left, +y up (FromWindowPoint converts from
// window coordinates).
class Input {
public:
    static constexpr int kMouse = -1;  // the mouse's pointer id; touches use their own ids (>= 0)

    static void PointerDown(int id, const glm::vec2& screenPosition);
    static void PointerMove(int id, const glm::vec2& screenPosition);
    static void PointerUp(int id, const glm::vec2& screenPosition);
    // The pointer went away without a release (a cancelled touch): no click.
    static void PointerCancel(int id);
    // Typed text (UTF-8) for the focused input field.
    static void TextInput(std::string_view utf8);
    static void KeyDown(EditKey key);
    // A window point (pixels from the top-left corner, +y down) in screen coordinates.
    static glm::vec2 FromWindowPoint(const glm::vec2& windowPoint);

    enum class Kind { Down, Move, Up, Cancel, Text, Key };
    struct Event {
        Kind kind = Kind::Move;
        int id = kMouse;
        glm::vec2 position{0.0f};
        std::string text;
        EditKey key = EditKey::Return;
    };
    static size_t pending();
    // Moves the queued events out (the event system).
    static bool Pop(Event& out);
    static void Clear();

private:
    static void Push(Event event);
};

} // namespace Platform::UI
