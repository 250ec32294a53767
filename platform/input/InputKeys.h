#pragma once

namespace Platform {

// Keys the game reads, whatever device they come from.
// Overlay and Reload are the developer's keys (the overlay of figures, the level read again).
enum class InputKey { Left, Right, Up, Down, Back, Submit, Overlay, Reload, Count };

// Editing keys the text input field understands.
enum class EditKey { Backspace, Delete, Return, Left, Right, Home, End };

} // namespace Platform
