#include "runner/Script.h"

#include <algorithm>
#include <sstream>

namespace Runner {

ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        ScriptEvent event;
        size_t used = 0;
        try {
            event.frame = std::stoi(first, &used);
        } catch (...) {
            used = 0;
        }
        if (used != first.size() || event.frame < 0) {
            result.error = where + "expected a frame number, got '" + first + "'";
            return result;
        }
        std::string name, extra;
        words >> name;
        if (name == "pause") {
            event.kind = ScriptEvent::Kind::Pause;
        } else if (name == "resume") {
            event.kind = ScriptEvent::Kind::Resume;
        } else {
            result.error = where + "unknown event '" + name + "'";
            return result;
        }
        if (words >> extra) {
            result.error = where + "unexpected '" + extra + "'";
            return result;
        }
        result.events.push_back(event);
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

} // namespace Runner
