/*
 * Turns a recording into text and back. HeaderText and AppendEventLine write it; ParseRecording
 * reads it line by line, handing header lines to ReadHeader and the words after an event's frame
 * number to ReadEvent through a Words reader. Both directions share the name tables and the number
 * and text helpers below, so a change to the writing of an event needs the same change in its
 * reading. Reading stops at the first fault and passes its message up.
 */
#include "runner/Recording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "runner/Numbers.h"

namespace Runner {
namespace {

using Platform::EditKey;
using Platform::InputKey;
using Platform::PointerPhase;
using Kind = RecordedEvent::Kind;

// A name's position is the enum's value, so the order must follow InputKey. The size comes from
// Count: a name left off the end would compile as a null pointer.
constexpr std::array<const char*, size_t(InputKey::Count)> kKeyNames = {"left", "right", "up", "down", "back", "submit", "overlay", "reload"};
// Sized by hand here and in the next two tables, and looked up without a range check when writing:
// a new enum value needs its name added in the same position.
constexpr std::array<const char*, 7> kEditKeyNames = {"backspace", "delete", "return", "left", "right", "home", "end"};
constexpr std::array<const char*, 3> kChangeNames = {"down", "up", "tap"};
// These stand as the event's own name, right after the frame, so none may equal another event's
// name. Sharing "down" and "up" with the key changes is harmless, since those come only after
// "key" and its key.
constexpr std::array<const char*, 4> kPhaseNames = {"down", "move", "up", "cancel"};

// The shortest text that reads back as the same number.
template <class T>
std::string_view Exact(T value, char (&buffer)[32]) {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The view points into the caller's buffer: append it before that buffer is filled again.
    return {buffer, size_t(end - buffer)};
}

template <class T>
bool ReadExact(const std::string& word, T& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so "12x" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away, so later range checks never meet them.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Text as one word: bytes below '!', '%' and DEL as %XX.
std::string Escape(const std::string& text) {
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up compare above ' ' and pass through unchanged. "a
    // b%" becomes "a%20b%25", which stream reading takes as one word.
    for (const unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool Unescape(const std::string& word, std::string& out) {
    out.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        unsigned value = 0;
        // Both hex digits must exist: in "%2" the index 0 + 2 reaches the size 2, so it fails
        // before from_chars could read past the end.
        if (i + 2 >= word.size()) return false;
        auto [p, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
        // One valid digit followed by something else, as in "%2x", parses but stops early, so the
        // end position is checked too.
        if (ec != std::errc() || p != word.data() + i + 3) return false;
        out += char(value);
        i += 2;
    }
    return true;
}

template <size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& word) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) return int(i);
    return -1;
}

template <size_t N>
std::string Choices(const std::array<const char*, N>& names) {
    std::string out;
    for (const char* n : names) {
        if (!out.empty()) out += '|';
        out += n;
    }
    return out;
}

// Reads the words of one event line; Fail says what is wrong.
class Words {
public:
    // Keeps a reference to the error string, which must outlive the reader. Each reading method
    // returns false once it has set the message, so calls can be chained and stop at the first
    // failure.
    Words(const std::string& line, std::string& error) : m_in(line), m_error(error) {}
    bool Next(const char* what, std::string& word) {
        if (m_in >> word) return true;
        return Fail(std::string("missing ") + what);
    }
    template <class T>
    bool Number(const char* what, T& out) {
        std::string word;
        if (!Next(what, word)) return false;
        if (!ReadExact(word, out)) return Fail(std::string(what) + " must be a number, got '" + word + "'");
        return true;
    }
    // On an unknown name `out` is left at -1, so a caller must check the result before casting it
    // to an enum.
    template <size_t N>
    bool Name(const char* what, const std::array<const char*, N>& names, int& out) {
        std::string word;
        if (!Next(what, word)) return false;
        out = IndexOf(names, word);
        if (out < 0) return Fail(std::string(what) + " must be " + Choices(names) + ", got '" + word + "'");
        return true;
    }
    bool End() {
        std::string extra;
        if (m_in >> extra) return Fail("unexpected '" + extra + "'");
        return true;
    }
    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

private:
    std::istringstream m_in;
    std::string& m_error;
};

// Sets the kind and only the fields that kind uses; the rest keep their defaults. The frame has
// already been read by ParseRecording, and each successful branch finishes with End so that
// surplus words are refused.
bool ReadEvent(Words& in, RecordedEvent& e) {
    std::string name;
    if (!in.Next("the event after the frame", name)) return false;
    if (name == "dt") {
        e.kind = Kind::Duration;
        if (!in.Number("SECONDS", e.seconds)) return false;
        if (e.seconds <= 0.0 || e.seconds > 3600.0) return in.Fail("SECONDS must be above 0 and at most 3600");
        return in.End();
    }
    if (name == "pause" || name == "resume" || name == "end") {
        e.kind = name == "pause" ? Kind::Pause : name == "resume" ? Kind::Resume : Kind::End;
        return in.End();
    }
    if (const int phase = IndexOf(kPhaseNames, name); phase >= 0) {
        e.kind = Kind::Pointer;
        e.pointer.phase = PointerPhase(phase);
        if (!in.Number("POINTER", e.pointer.pointerId)) return false;
        // A cancel line holds just the pointer's number, as AppendEventLine writes it; the other
        // phases need a position.
        if (e.pointer.phase != PointerPhase::Cancel &&
            !(in.Number("X", e.pointer.position.x) && in.Number("Y", e.pointer.position.y)))
            return false;
        return in.End();
    }
    if (name == "key") {
        e.kind = Kind::Key;
        int key = 0, change = 0;
        if (!in.Name("KEY", kKeyNames, key) || !in.Name("CHANGE", kChangeNames, change)) return false;
        e.key = InputKey(key);
        e.change = RecordedEvent::KeyChange(change);
        return in.End();
    }
    if (name == "axes") {
        e.kind = Kind::Axes;
        if (!in.Number("HORIZONTAL", e.axes.x) || !in.Number("VERTICAL", e.axes.y)) return false;
        if (std::abs(e.axes.x) > 1.0f || std::abs(e.axes.y) > 1.0f) return in.Fail("axes must lie from -1 to 1");
        return in.End();
    }
    if (name == "text") {
        e.kind = Kind::Text;
        std::string word;
        if (!in.Next("TEXT", word)) return false;
        if (!Unescape(word, e.text)) return in.Fail("bad %XX escape in '" + word + "'");
        return in.End();
    }
    if (name == "edit") {
        e.kind = Kind::EditKey;
        int key = 0;
        if (!in.Name("KEY", kEditKeyNames, key)) return false;
        e.editKey = EditKey(key);
        return in.End();
    }
    return in.Fail("unknown event '" + name + "'");
}

// `rest` stands just after the name. The remainder of the line is the value, trimmed at both ends
// but with inner spaces kept. A header given twice keeps the later value.
bool ReadHeader(const std::string& name, std::istringstream& rest, RecordingHeader& h, std::string& error) {
    std::string value;
    std::getline(rest, value);
    const size_t first = value.find_first_not_of(" \t");
    value = first == std::string::npos ? "" : value.substr(first);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (value.empty()) {
        error = "missing the value of " + name;
        return false;
    }
    bool ok = true;
    if (name == "version") h.version = value;
    else if (name == "lang") h.lang = value;
    else if (name == "levels") h.levels = value;
    else if (name == "config") h.config = value;
    else if (name == "seed") ok = ParseNumber(value, h.seed);
    else if (name == "now") ok = ParseNumber(value, h.now) && h.now >= 0;
    else if (name == "screen") {
        // Exactly two numbers, each from 1 to 16384. Run opens the window at this size and divides
        // by it to scale pointer positions, so zero must not get through.
        std::istringstream words(value);
        std::string w, hgt, extra;
        ok = words >> w >> hgt && !(words >> extra) && ParseNumber(w, h.screen.x) && ParseNumber(hgt, h.screen.y) &&
             h.screen.x > 0 && h.screen.y > 0 && h.screen.x <= 16384 && h.screen.y <= 16384;
    } else {
        error = "unknown header '" + name + "'";
        return false;
    }
    if (!ok) error = "bad value '" + value + "' for " + name;
    return ok;
}

} // namespace

// No range check: the key must be a real one, not Count.
const char* KeyName(InputKey key) { return kKeyNames[size_t(key)]; }

// `key` is left untouched when the name is unknown.
bool KeyOfName(const std::string& name, InputKey& key) {
    const int index = IndexOf(kKeyNames, name);
    if (index < 0) return false;
    key = InputKey(index);
    return true;
}

std::string KeyNames() { return Choices(kKeyNames); }
const char* EditKeyName(EditKey key) { return kEditKeyNames[size_t(key)]; }

// The magic line goes first because ParseRecording accepts nothing before it. Version, lang,
// levels and config must not be empty, or ReadHeader refuses the line when it is read back.
std::string HeaderText(const RecordingHeader& h) {
    std::ostringstream out;
    out << kRecordingMagic << "\n"
        << "version " << h.version << "\n"
        << "seed " << h.seed << "\n"
        << "now " << h.now << "\n"
        << "lang " << h.lang << "\n"
        << "screen " << h.screen.x << " " << h.screen.y << "\n"
        << "levels " << h.levels << "\n"
        << "config " << h.config << "\n";
    return out.str();
}

void AppendEventLine(const RecordedEvent& e, std::string& line) {
    // Numbers written through a buffer on the stack: a line allocates nothing.
    char a[32], b[32];
    // A press of pointer 0 at (270.5, 480) before frame 12 gives "12 down 0 270.5 480".
    line.append(Exact(e.frame, a)).append(" ");
    switch (e.kind) {
    case Kind::Duration: line.append("dt ").append(Exact(e.seconds, a)); break;
    case Kind::Pause: line += "pause"; break;
    case Kind::Resume: line += "resume"; break;
    case Kind::End: line += "end"; break;
    case Kind::Pointer:
        line.append(kPhaseNames[size_t(e.pointer.phase)]).append(" ").append(Exact(e.pointer.pointerId, a));
        if (e.pointer.phase != PointerPhase::Cancel)
            line.append(" ").append(Exact(e.pointer.position.x, a)).append(" ").append(Exact(e.pointer.position.y, b));
        break;
    case Kind::Key: line.append("key ").append(KeyName(e.key)).append(" ").append(kChangeNames[size_t(e.change)]); break;
    case Kind::Axes: line.append("axes ").append(Exact(e.axes.x, a)).append(" ").append(Exact(e.axes.y, b)); break;
    case Kind::Text: line.append("text ").append(Escape(e.text)); break;
    case Kind::EditKey: line.append("edit ").append(EditKeyName(e.editKey)); break;
    }
    line += '\n';
}

RecordingParse ParseRecording(const std::string& text) {
    RecordingParse result;
    Recording& r = result.recording;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures `number` by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(number) + ": " + why;
        return result;
    };
    bool magic = false, ended = false, events = false;
    int lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Lets files with CRLF line ends match the magic line and parse alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!magic) {
            if (line != kRecordingMagic) return fail("not a switchback recording (expected '" + std::string(kRecordingMagic) + "')");
            magic = true;
            continue;
        }
        std::istringstream words(line);
        std::string first;
        // Blank lines and # comments are skipped anywhere after the first line, even after the end
        // line.
        if (!(words >> first) || first[0] == '#') continue;
        if (ended) return fail("nothing may follow the end line");
        std::string error;
        // A leading digit alone tells an event from a header, so no header name may start with
        // one, and "-3 pause" is reported as an unknown header.
        if (!std::isdigit(static_cast<unsigned char>(first[0]))) {
            if (events) return fail("header line '" + first + "' after the events");
            if (!ReadHeader(first, words, r.header, error)) return fail(error);
            continue;
        }
        events = true;
        RecordedEvent e;
        e.line = number;
        if (!ParseNumber(first, e.frame) || e.frame < 0) return fail("expected a frame number, got '" + first + "'");
        // Equal frames are fine, as several events may precede one frame; they keep their file
        // order.
        if (e.frame < lastFrame) return fail("frame " + first + " comes after frame " + std::to_string(lastFrame));
        lastFrame = e.frame;
        // Only whitespace can precede the first word, so find lands on the frame number itself and
        // the reader gets what follows it.
        Words in(line.substr(line.find(first) + first.size()), error);
        if (!ReadEvent(in, e)) return fail(error);
        // The end line is not stored as an event; only its frame is kept.
        if (e.kind == Kind::End) {
            ended = true;
            r.endFrame = e.frame;
            continue;
        }
        r.events.push_back(std::move(e));
    }
    if (!magic) {
        number = 1;
        return fail("empty: not a switchback recording");
    }
    if (!ended) {
        // Cut short (the game was killed): it plays to its last frame.
        r.cutShort = true;
        // One past the last event, so its frame still runs: a last event at frame 40 gives 41, and
        // Run stops once its frame count reaches that.
        r.endFrame = r.events.empty() ? 0 : r.events.back().frame + 1;
    }
    // Seed, now and screen may be absent and then keep their defaults: 1, 0 and 1 by 1.
    if (r.header.version.empty() || r.header.lang.empty() || r.header.levels.empty() || r.header.config.empty())
        return fail("the header lacks version, lang, levels or config");
    return result;
}

} // namespace Runner
