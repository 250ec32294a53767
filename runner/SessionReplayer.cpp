/*
 * Feeds a recorded session back into the clock, the pause callback and the input module.
 * BeforeFrame walks the recorded events with a single index and hands those due to Apply, which
 * acts on each by kind. The events must be in frame order, since the walk stops at the first later
 * one. Call it before the frame runs, so that the duration and input count for that frame.
 */
#include "runner/SessionReplayer.h"

#include "platform/input/Input.h"

namespace Runner {

using Platform::Input;
using Kind = RecordedEvent::Kind;

SessionReplayer::SessionReplayer(Recording recording, glm::vec2 screenScale)
    : m_recording(std::move(recording)), m_scale(screenScale) {}

void SessionReplayer::BeforeFrame(int frame, Platform::SteppedClock& clock, const std::function<void(bool)>& pause) {
    if (frame <= m_lastFrame) return;
    m_lastFrame = frame;
    const auto& events = m_recording.events;
    // If frame numbers jump, the events of the skipped frames are applied now, in their recorded
    // order.
    for (; m_next < events.size() && events[m_next].frame <= frame; ++m_next) Apply(events[m_next], clock, pause);
}

void SessionReplayer::Apply(const RecordedEvent& e, Platform::SteppedClock& clock, const std::function<void(bool)>& pause) {
    switch (e.kind) {
    case Kind::Duration: clock.frameSeconds(e.seconds); break;
    case Kind::Pause:
    case Kind::Resume:
        if (pause) pause(e.kind == Kind::Pause);
        break;
    case Kind::Pointer: {
        // Works on a copy, leaving the recording as it was. A scale of (0.5, 0.5) turns (200, 400)
        // into (100, 200), and the time becomes that of the replay.
        Platform::PointerEvent p = e.pointer;
        p.position *= m_scale;
        p.time = Platform::Time::realtimeSinceStartupAsDouble();
        Input::PushPointer(p);
        break;
    }
    case Kind::Key: {
        // Tracks which keys the replay has down, so a second Down can be told from a first one.
        bool& held = m_held[size_t(e.key)];
        if (e.change != RecordedEvent::KeyChange::Up) {
            if (held) Input::SetKey(e.key, false); // let go and pressed again since the last frame
            Input::SetKey(e.key, true);
        }
        held = e.change == RecordedEvent::KeyChange::Down;
        // Serves both Up and Tap; a Tap has just been set down above, so it goes down and up
        // within one frame.
        if (!held) Input::SetKey(e.key, false);
        break;
    }
    case Kind::Axes: Input::SetPadAxes(e.axes.x, e.axes.y); break;
    case Kind::Text: Input::PushText(e.text); break;
    case Kind::EditKey: Input::PushEditKey(e.editKey); break;
    case Kind::End: break;
    }
}

} // namespace Runner
