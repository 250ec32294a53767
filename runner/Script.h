#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputKeys.h"

namespace Runner {

// One timed event of a --script file.
struct ScriptEvent {
    enum class Kind { Pause, Resume, Tap, Drag, Key, Screenshot, Type, Edit };
    int frame = 0; // applied just before this frame (0 is the first)
    int line = 0;  // where it was written, for messages
    Kind kind = Kind::Pause;
    // Tap: `from`; drag: `from` to `to` over `seconds`. Interface reference units
    // (1080 x 1920, origin at the bottom left, +y up).
    glm::vec2 from{0.0f}, to{0.0f};
    double seconds = 0.0;
    Platform::InputKey key = Platform::InputKey::Back; // key: down for that frame
    std::string file; // screenshot; type: the text
    Platform::EditKey editKey = Platform::EditKey::Return;
};

struct ScriptParse {
    std::vector<ScriptEvent> events; // in frame order, lines of one frame in file order
    std::string error;               // empty when the script is good; names the line
};

// Lines of "<frame> <event>"; blank lines and lines starting with '#' are skipped.
// Events: "pause" (the app goes to the background), "resume" (it comes back), "tap X Y",
// "drag X1 Y1 X2 Y2 SECONDS", "back" (the back key), "key NAME" (a key as recordings name
// it: left, right, up, down, back, submit, overlay, reload), "screenshot FILE" (the rest of the
// line), "type TEXT" (the rest of the line, UTF-8, typed into the focused text field) and
// "edit KEY" (an editing key: backspace, delete, return, left, right, home or end).
// Positions lie in the 1080 x 1920 reference space; 0 < SECONDS <= kMaxDragSeconds.
ScriptParse ParseScript(const std::string& text);

inline constexpr double kMaxDragSeconds = 3600.0;

} // namespace Runner
