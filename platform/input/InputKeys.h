#pragma once

namespace Platform {

// Keys the game reads, whatever device they come from.
enum class InputKey { Left, Right, Up, Down, Back, Submit, Count };

// Editing keys the text input field understands.
enum class EditKey { Backspace, Delete, Return, Left, Right, Home, End };

} // namespace Platform
