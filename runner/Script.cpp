/*
 * Turns the text of a script into timed events, stopping at the first bad line. Each line gets its
 * own word stream: ParseScript reads the frame from it, ReadEvent picks the event kind by name,
 * and a LineReader takes the arguments that are left. These share that one stream, so words must
 * be taken in the order they are written. They also share one error string, and a text in it is
 * what marks a line as failed.
 */
#include "runner/Script.h"

#include <algorithm>
#include <sstream>

#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "runner/Numbers.h"
#include "runner/Recording.h"

namespace Runner {
namespace {

constexpr glm::vec2 kReference = Platform::UI::Canvas::kReferenceResolution;

// Reads the words of one line after its frame; the message says what is wrong.
class LineReader {
public:
    // Both references are kept, so the stream and the error string must outlive the reader;
    // ParseScript holds them as locals of the same line.
    LineReader(std::istringstream& words, std::string& error) : m_words(words), m_error(error) {}

    // A coordinate from 0 to `limit`.
    bool Coordinate(const char* name, float limit, float& out) {
        std::string word;
        double value = 0.0;
        if (!Next(name, word)) return false;
        // Both ends are allowed: with a limit of 1080, 0 and 1080 pass and 1080.5 fails. `out`
        // stays as it was on failure.
        if (!ParseDouble(word, value) || value < 0.0 || value > limit)
            return Fail(std::string(name) + " must be a number from 0 to " + std::to_string(int(limit)) + ", got '" +
                        word + "'");
        out = float(value);
        return true;
    }
    bool Point(const char* x, const char* y, glm::vec2& out) {
        return Coordinate(x, kReference.x, out.x) && Coordinate(y, kReference.y, out.y);
    }
    bool Seconds(double& out) {
        std::string word;
        if (!Next("SECONDS", word)) return false;
        // Zero is refused but the upper bound itself passes. At 1/60 s a frame, the longest drag
        // of 3600 s is 216000 moves.
        if (!ParseDouble(word, out) || out <= 0.0 || out > kMaxDragSeconds)
            return Fail("SECONDS must be a number above 0 and at most " + std::to_string(int(kMaxDragSeconds)) +
                        ", got '" + word + "'");
        return true;
    }
    // The rest of the line, without the spaces around it.
    bool Rest(const char* name, std::string& out) {
        // Takes over where the event name ended, so spaces inside the text survive. If the line
        // stops right after the name, getline reads nothing and `out` stays as the caller passed
        // it, which is empty for a fresh event. Trimming '\r' keeps a Windows line ending out of
        // file names and typed text.
        std::getline(m_words, out);
        const size_t first = out.find_first_not_of(" \t\r");
        if (first == std::string::npos) return Fail(std::string("missing ") + name);
        out = out.substr(first, out.find_last_not_of(" \t\r") - first + 1);
        return true;
    }
    bool EditKey(Platform::EditKey& out) {
        std::string word;
        if (!Next("KEY", word)) return false;
        // Walks the enum by number, so its values must run without gaps from 0 to End, with End
        // last; a key added after End would not be found.
        for (int key = 0; key <= int(Platform::EditKey::End); ++key)
            if (word == EditKeyName(Platform::EditKey(key))) {
                out = Platform::EditKey(key);
                return true;
            }
        return Fail("KEY must be backspace, delete, return, left, right, home or end, got '" + word + "'");
    }
    // A key by its name.
    bool Key(Platform::InputKey& out) {
        std::string word;
        if (!Next("NAME", word)) return false;
        if (!KeyOfName(word, out)) return Fail("NAME must be " + KeyNames() + ", got '" + word + "'");
        return true;
    }
    bool End() {
        std::string extra;
        // Called after the last argument, so a line with a word too many, such as "tap 1 2 3",
        // fails instead of being cut short.
        if (m_words >> extra) return Fail("unexpected '" + extra + "'");
        return true;
    }
    // Set before the arguments are read, as Next adds it to its message: "tap 5" gives "missing Y
    // (tap X Y)".
    void usage(std::string text) { m_usage = std::move(text); }
    bool Fail(std::string message) {
        // Returning false lets callers report and leave in one statement.
        m_error = std::move(message);
        return false;
    }

private:
    bool Next(const char* name, std::string& word) {
        if (m_words >> word) return true;
        return Fail(std::string("missing ") + name + (m_usage.empty() ? "" : " (" + m_usage + ")"));
    }

    std::istringstream& m_words;
    std::string& m_error;
    std::string m_usage;
};

// Fills in the fields that the named event uses and leaves the others at their defaults.
// ParseScript looks at `error`, not at the result, so each path that returns false must also set a
// message.
bool ReadEvent(const std::string& name, LineReader& in, ScriptEvent& event, std::string& error) {
    using Kind = ScriptEvent::Kind;
    if (name == "pause" || name == "resume" || name == "back") {
        // "back" is a Key event that relies on ScriptEvent's default key, which is Back.
        event.kind = name == "pause" ? Kind::Pause : name == "resume" ? Kind::Resume : Kind::Key;
        return in.End();
    }
    if (name == "key") {
        event.kind = Kind::Key;
        in.usage("key NAME");
        return in.Key(event.key) && in.End();
    }
    if (name == "tap") {
        event.kind = Kind::Tap;
        in.usage("tap X Y");
        if (!in.Point("X", "Y", event.from)) return false;
        // A tap ends where it began; the player lifts the pointer at `to`, so it must be set here
        // too.
        event.to = event.from;
        return in.End();
    }
    if (name == "drag") {
        event.kind = Kind::Drag;
        in.usage("drag X1 Y1 X2 Y2 SECONDS");
        // The && chain reads the words from left to right and stops at the first bad one, so the
        // message names that one.
        return in.Point("X1", "Y1", event.from) && in.Point("X2", "Y2", event.to) && in.Seconds(event.seconds) &&
               in.End();
    }
    if (name == "screenshot") {
        event.kind = Kind::Screenshot;
        return in.Rest("FILE (screenshot FILE)", event.file);
    }
    if (name == "type") {
        event.kind = Kind::Type;
        if (!in.Rest("TEXT (type TEXT)", event.file)) return false;
        // Checked while parsing, so that bad bytes are reported with their line number before any
        // event plays.
        if (!Platform::Utf8::IsValid(event.file)) return in.Fail("TEXT is not UTF-8");
        return true;
    }
    if (name == "edit") {
        event.kind = Kind::Edit;
        in.usage("edit KEY");
        return in.EditKey(event.editKey) && in.End();
    }
    error = name.empty() ? "missing the event after the frame" : "unknown event '" + name + "'";
    return false;
}

} // namespace

// On failure the events read so far stay in the result, unsorted, so callers must look at `error`
// first.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted as well, so the number matches what a text editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        ScriptEvent event;
        event.line = number;
        std::string error, name;
        if (!ParseNumber(first, event.frame) || event.frame < 0) {
            error = "expected a frame number, got '" + first + "'";
        } else {
            // With nothing after the frame, `name` stays empty and ReadEvent reports the missing
            // event.
            words >> name;
            LineReader reader(words, error);
            ReadEvent(name, reader, event, error);
        }
        if (!error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            return result;
        }
        result.events.push_back(std::move(event));
    }
    // The player stops at the first event of a later frame, so the list must be in frame order.
    // Frames 10, 5, 10 become 5, 10, 10, and the stable sort keeps the two at 10 as written.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

} // namespace Runner
