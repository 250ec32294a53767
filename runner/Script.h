#pragma once
#include <string>
#include <vector>

namespace Runner {

// One timed event of a --script file.
struct ScriptEvent {
    enum class Kind { Pause, Resume };
    int frame = 0; // applied just before this frame (0 is the first)
    Kind kind = Kind::Pause;
};

struct ScriptParse {
    std::vector<ScriptEvent> events; // in frame order
    std::string error;               // empty when the script is good
};

// Lines of "<frame> <event>"; blank lines and lines starting with '#' are skipped.
// Events: "pause" (the app goes to the background), "resume" (it comes back).
ScriptParse ParseScript(const std::string& text);

} // namespace Runner
