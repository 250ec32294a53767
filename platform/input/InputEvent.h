#pragma once
#include <string>

#include "platform/input/InputKeys.h"
#include "platform/input/PointerEvent.h"

namespace Platform {

// One thing the player did in a frame: a pointer event, typed text or an editing key.
struct InputEvent {
    enum class Kind { Pointer, Text, EditKey };

    Kind kind = Kind::Pointer;
    PointerEvent pointer;          // Kind::Pointer
    std::string text;              // Kind::Text: UTF-8
    EditKey key = EditKey::Return; // Kind::EditKey
};

} // namespace Platform
