/*
 * Feeds script events to the input module and to the runner's hooks as their frames come.
 * BeforeFrame first lets Continue release keys and move or lift the pointers of earlier frames,
 * then has Start begin the events now due. Gestures and pressed keys live in two lists between
 * frames, while an index into the sorted events marks what has been played. Frame numbers must
 * rise from call to call.
 */
#include "runner/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace Runner {

using Platform::Input;

// A frame length of zero or less would break the division that turns seconds into moves, so 1/60 s
// takes its place.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, double frameSeconds)
    : m_events(std::move(events)), m_frameSeconds(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0) {}

// Scales each axis on its own: the reference centre (540, 960) lands at (270, 480) on a 540 x 960
// screen. The size is read when a gesture starts, and a later resize does not change that gesture.
glm::vec2 ScriptPlayer::ToScreen(const glm::vec2& reference) {
    const glm::vec2 screen(float(Platform::Screen::width()), float(Platform::Screen::height()));
    return reference / Platform::UI::Canvas::kReferenceResolution * screen;
}

// Finds the lowest id not held by a running gesture: two taps in one frame get 100 and 101. Ids
// come free again once Continue has erased their gesture.
int ScriptPlayer::FreePointerId() const {
    int id = kFirstPointerId;
    while (std::any_of(m_gestures.begin(), m_gestures.end(), [id](const Gesture& g) { return g.pointerId == id; }))
        ++id;
    return id;
}

void ScriptPlayer::BeforeFrame(int frame, const Hooks& hooks) {
    if (frame <= m_lastFrame) return;
    m_lastFrame = frame;
    // Must come before Start. A gesture begun in this frame would otherwise be stepped at once,
    // and a tap with 0 moves would divide 0 by 0.
    Continue(frame);
    // After a jump in frame numbers, overdue events start now, and their gestures count from this
    // frame so they keep their full length.
    for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) Start(m_events[m_next], frame, hooks);
}

void ScriptPlayer::Continue(int frame) {
    for (auto it = m_keysUp.begin(); it != m_keysUp.end();) {
        if (frame < it->second) {
            ++it;
            continue;
        }
        Input::SetKey(it->first, false);
        it = m_keysUp.erase(it);
    }
    for (auto it = m_gestures.begin(); it != m_gestures.end();) {
        const int step = frame - it->startFrame;
        // A 30-move drag pressed in frame 10 moves in frames 11 to 40, reaches `to` at step 30 and
        // lifts in frame 41. A tap has 0 moves, so step 1 goes straight to the lift.
        if (step <= it->moves) {
            Input::PointerMove(it->pointerId, glm::mix(it->from, it->to, float(step) / float(it->moves)));
            ++it;
        } else {
            Input::PointerUp(it->pointerId, it->to);
            it = m_gestures.erase(it);
        }
    }
}

void ScriptPlayer::Start(const ScriptEvent& event, int frame, const Hooks& hooks) {
    switch (event.kind) {
    case ScriptEvent::Kind::Pause:
    case ScriptEvent::Kind::Resume:
        if (hooks.pause) hooks.pause(event.kind == ScriptEvent::Kind::Pause);
        break;
    case ScriptEvent::Kind::Screenshot:
        if (hooks.screenshot) hooks.screenshot(event.file);
        break;
    case ScriptEvent::Kind::Type: Input::PushText(event.file); break;
    case ScriptEvent::Kind::Edit: Input::PushEditKey(event.editKey); break;
    case ScriptEvent::Kind::Key:
        Input::SetKey(event.key, false); // a key two frames running is two presses
        Input::SetKey(event.key, true);
        m_keysUp.push_back({event.key, frame + 1});
        break;
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::Drag: {
        // At least one move, so that even a drag shorter than half a frame travels to its end; 0.5
        // s at 1/60 s a frame gives 30.
        const int moves =
            event.kind == ScriptEvent::Kind::Tap ? 0 : std::max(1, int(std::lround(event.seconds / m_frameSeconds)));
        const Gesture g{FreePointerId(), ToScreen(event.from), ToScreen(event.to), frame, moves};
        Input::PointerDown(g.pointerId, g.from);
        m_gestures.push_back(g);
        break;
    }
    }
}

} // namespace Runner
