/*
 * Logs a running session to a file as one line per event. The runner announces each frame through
 * BeforeFrame, the input module's event then brings that frame's input to OnInput, and FrameDone
 * adds the frame's duration. All of them go through Write, which remembers any failure until End
 * reports it. Keys, pad axes, pause and duration are compared with the last written state, so
 * steady values take no space.
 */
#include "runner/SessionRecorder.h"

#include <cerrno>
#include <cstring>

namespace Runner {
namespace {

using Kind = RecordedEvent::Kind;

// Written out about once every ten seconds, so a killed game leaves most of its session.
constexpr int kFlushFrames = 600;
// Longer than any line but a long typed text's, so writing a line allocates nothing.
constexpr size_t kLineCapacity = 256;

} // namespace

// If the file can't be opened, the recorder stays inert: it does not subscribe to input, Write
// does nothing and End returns false.
SessionRecorder::SessionRecorder(const std::string& path, const RecordingHeader& header) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        m_error = "can't write " + path + ": " + std::strerror(errno);
        return;
    }
    const std::string text = HeaderText(header);
    m_failed = std::fputs(text.c_str(), m_file) < 0;
    m_line.reserve(kLineCapacity);
    m_input = Platform::Input::onBeginFrame.Subscribe([this](const Platform::Input::Fed& fed) { OnInput(fed); });
}

// Closes the file when End was not called; such a recording has no End line.
SessionRecorder::~SessionRecorder() {
    if (m_file) std::fclose(m_file);
}

void SessionRecorder::Write(const RecordedEvent& event) {
    if (!m_file) return;
    m_line.clear();
    AppendEventLine(event, m_line);
    // The failure flag is not cleared again, so one lost line makes End report the whole file as
    // bad.
    if (std::fputs(m_line.c_str(), m_file) < 0) m_failed = true;
}

void SessionRecorder::BeforeFrame(int frame, bool paused) {
    // OnInput stamps its events with this number, so this call must come before the input module
    // begins the frame.
    m_frame = frame;
    if (paused == m_paused) return;
    m_paused = paused;
    RecordedEvent e;
    e.frame = frame;
    e.kind = paused ? Kind::Pause : Kind::Resume;
    Write(e);
    // Flushed at once, so the change is on its way to disk even if the app is killed in the
    // background.
    if (m_file) std::fflush(m_file);
}

void SessionRecorder::FrameDone(int frame, double seconds) {
    // The stored value starts at 0, so the first frame with a real duration writes a line.
    if (seconds != m_seconds) {
        m_seconds = seconds;
        RecordedEvent e;
        e.frame = frame;
        e.kind = Kind::Duration;
        e.seconds = seconds;
        Write(e);
    }
    // Flushes after frames 599, 1199 and so on.
    if (m_file && frame % kFlushFrames == kFlushFrames - 1) std::fflush(m_file);
}

void SessionRecorder::OnInput(const Platform::Input::Fed& fed) {
    // One event object serves the whole call, so fields set for earlier input stay in it and
    // `kind` must be set before each Write.
    RecordedEvent e;
    e.frame = m_frame;
    for (const Platform::InputEvent& in : fed.events) {
        switch (in.kind) {
        case Platform::InputEvent::Kind::Pointer:
            e.kind = Kind::Pointer;
            e.pointer = in.pointer;
            break;
        case Platform::InputEvent::Kind::Text:
            e.kind = Kind::Text;
            e.text = in.text;
            break;
        case Platform::InputEvent::Kind::EditKey:
            e.kind = Kind::EditKey;
            e.editKey = in.key;
            break;
        }
        Write(e);
    }
    e.kind = Kind::Key;
    for (size_t k = 0; k < m_held.size(); ++k) {
        const bool held = fed.held[k];
        // A key that was let go and pressed again within the frame looks unchanged in `held`;
        // `pressed` is what gets it recorded.
        if (!fed.pressed[k] && held == m_held[k]) continue;
        e.key = Platform::InputKey(k);
        // Pressed and still held is Down, pressed but already released is Tap, and a release
        // without a new press is Up.
        e.change = !fed.pressed[k] ? RecordedEvent::KeyChange::Up
                   : held          ? RecordedEvent::KeyChange::Down
                                   : RecordedEvent::KeyChange::Tap;
        m_held[k] = held;
        Write(e);
    }
    if (fed.padHorizontal != m_padHorizontal || fed.padVertical != m_padVertical) {
        m_padHorizontal = fed.padHorizontal;
        m_padVertical = fed.padVertical;
        e.kind = Kind::Axes;
        e.axes = {m_padHorizontal, m_padVertical};
        Write(e);
    }
}

bool SessionRecorder::End(int frame) {
    if (!m_file) return false;
    // Unsubscribed first, so no input can be written behind the End line.
    m_input.Cancel();
    RecordedEvent e;
    e.frame = frame;
    e.kind = Kind::End;
    Write(e);
    const bool ok = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file);
    std::fclose(m_file);
    // Keeps the destructor from closing the file again and makes a second End return false.
    m_file = nullptr;
    return ok;
}

} // namespace Runner
