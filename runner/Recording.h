#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputKeys.h"
#include "platform/input/PointerEvent.h"

namespace Runner {

// What a --record file holds about the run it came from.
struct RecordingHeader {
    std::string version;     // the game's version
    uint32_t seed = 1;
    int64_t now = 0;          // wall clock (UTC seconds) at start
    std::string lang;         // the system language the game used
    glm::ivec2 screen{1, 1};  // pixels the pointer positions are in
    std::string levels;       // digest of the level files
    std::string config;       // digest of the configuration files
};

// One line after the header: something that happened before frame `frame`.
struct RecordedEvent {
    enum class Kind { Duration, Pause, Resume, Pointer, Key, Axes, Text, EditKey, End };
    // A key's change since the last frame: went down and is held, let go, or both (a tap).
    enum class KeyChange { Down, Up, Tap };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::End;
    double seconds = 0.0;          // Duration: each frame's length from this one on
    Platform::PointerEvent pointer; // Pointer (time not kept)
    Platform::InputKey key = Platform::InputKey::Back;
    KeyChange change = KeyChange::Down;
    glm::vec2 axes{0.0f};           // Axes: pad horizontal, vertical
    std::string text;               // Text: UTF-8
    Platform::EditKey editKey = Platform::EditKey::Return;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedEvent> events; // in file order, frames never going back
    int endFrame = 0;                  // the frame the run ended before
    bool cutShort = false;             // no end line: the run was stopped before writing it
};

struct RecordingParse {
    Recording recording;
    std::string error; // empty when good; names the line
};

// The text format (see README, "Recording a session"): a first line "switchback-recording 1",
// header lines "NAME VALUE", then lines "<frame> EVENT" as in --script files, ending with
// "<frame> end".
RecordingParse ParseRecording(const std::string& text);

inline constexpr const char* kRecordingMagic = "switchback-recording 1";

// Line writers, shared by the recorder and the tests.
std::string HeaderText(const RecordingHeader& header);
// Appends the line of `event` to `line` (the recorder reuses one buffer).
void AppendEventLine(const RecordedEvent& event, std::string& line);

// Names of keys and editing keys in the file.
const char* KeyName(Platform::InputKey key);
// The key of a name; false for none.
bool KeyOfName(const std::string& name, Platform::InputKey& key);
// Every key name, "left|right|...".
std::string KeyNames();
const char* EditKeyName(Platform::EditKey key);

} // namespace Runner
