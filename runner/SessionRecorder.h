#pragma once
#include <array>
#include <cstdio>
#include <string>

#include "platform/core/Event.h"
#include "platform/input/Input.h"
#include "runner/Recording.h"

namespace Runner {

// Writes a --record file while the game runs: the header, then before each frame what the
// input module takes (pointer events, text, editing keys, key and pad changes), the app's
// pauses and resumes, each frame's duration when it changes, and the end.
class SessionRecorder {
public:
    // Opens `path` (replacing it) and writes the header; error() says why when it can't.
    SessionRecorder(const std::string& path, const RecordingHeader& header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    const std::string& error() const { return m_error; }

    // Before frame `frame` runs: its number and whether the app is in the background now.
    void BeforeFrame(int frame, bool paused);
    // Frame `frame` was counted and lasted `seconds`.
    void FrameDone(int frame, double seconds);
    // The run ended before frame `frame`; false when the file couldn't be written whole.
    bool End(int frame);

private:
    void OnInput(const Platform::Input::Fed& fed);
    void Write(const RecordedEvent& event);

    std::FILE* m_file = nullptr;
    std::string m_error;
    std::string m_line; // the line being written
    Platform::Subscription m_input;
    int m_frame = 0;
    bool m_paused = false;
    double m_seconds = 0.0;
    std::array<bool, size_t(Platform::InputKey::Count)> m_held{};
    float m_padHorizontal = 0.0f, m_padVertical = 0.0f;
    bool m_failed = false;
};

} // namespace Runner
