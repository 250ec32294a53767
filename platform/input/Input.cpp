/*
 * Collects input in two stages. Feeding calls append events to a pending list and write key and
 * pad state to a fed set; BeginFrame then turns both into the view the readers get for the whole
 * frame. One static State holds it all. Between resets, the list of held pointers changes only
 * inside BeginFrame, through Track, which also decides which pointer events reach the readers.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"

namespace Platform {
namespace {

constexpr size_t kKeys = size_t(InputKey::Count);

struct HeldPointer {
    int id;
    glm::vec2 position;
};

// Held and pressed are kept apart so that a key tapped and let go between two frames still counts
// as a press.
struct Keys {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> pressed{};
    float padHorizontal = 0.0f, padVertical = 0.0f;
};

// What a busy frame holds (several fingers down and moving, a word typed), kept from the
// start so frames with more than the ones before allocate nothing.
constexpr size_t kFrameEventRoom = 64;
constexpr size_t kPointerRoom = 16;

struct State {
    State() {
        pending.reserve(kFrameEventRoom);
        frame.reserve(kFrameEventRoom);
        down.reserve(kPointerRoom);
    }
    Keys fed;      // as fed so far; `pressed` since the last frame began
    Keys current;  // this frame's
    std::vector<InputEvent> pending;
    std::vector<InputEvent> frame;
    std::vector<HeldPointer> down;
    bool warnedAxis = false;
    bool warnedFull = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
State& S() {
    static State s;
    return s;
}

// Opposite keys held together cancel to 0, and the axis then takes the pad's value.
float KeyAxis(const Keys& k, InputKey negative, InputKey positive) {
    return (k.held[size_t(positive)] ? 1.0f : 0.0f) - (k.held[size_t(negative)] ? 1.0f : 0.0f);
}

// Fed input is applied by the engine's input module; make sure it has one.
void Feed(InputEvent event) {
    if (Engine::exists()) Engine::Current().GetModule<InputModule>();
    State& s = S();
    if (s.pending.size() >= Input::kMaxPending) {
        if (!s.warnedFull) Log::Warning("Input: too many events in one frame; the oldest are dropped");
        // Cleared again by BeginFrame, so a flood of events logs one warning per frame instead of
        // one per event.
        s.warnedFull = true;
        // Shifts the whole list, a cost paid only when it is full.
        s.pending.erase(s.pending.begin());
    }
    s.pending.push_back(std::move(event));
}

std::vector<HeldPointer>::iterator FindDown(State& s, int id) {
    return std::find_if(s.down.begin(), s.down.end(), [id](const HeldPointer& p) { return p.id == id; });
}

// Tracks the pointers held; false for a stray event.
bool Track(State& s, const PointerEvent& e) {
    auto held = FindDown(s, e.pointerId);
    if (e.phase == PointerPhase::Down) {
        if (held != s.down.end()) return false;
        s.down.push_back({e.pointerId, e.position});
        return true;
    }
    if (held == s.down.end()) return false;
    // Anything but a Move ends the hold here, so Up and Cancel free the pointer alike.
    if (e.phase == PointerPhase::Move) held->position = e.position;
    else s.down.erase(held);
    return true;
}

InputEvent PointerInput(PointerPhase phase, int id, const glm::vec2& position) {
    InputEvent e;
    e.pointer = {phase, id, position, Time::realtimeSinceStartupAsDouble()};
    return e;
}

} // namespace

float Input::GetAxisRaw(std::string_view axis) {
    State& s = S();
    const Keys& k = s.current;
    if (axis == "Horizontal") {
        const float keys = KeyAxis(k, InputKey::Left, InputKey::Right);
        return keys != 0.0f ? keys : k.padHorizontal;
    }
    if (axis == "Vertical") {
        const float keys = KeyAxis(k, InputKey::Down, InputKey::Up);
        return keys != 0.0f ? keys : k.padVertical;
    }
    // One flag serves all names: after the first unknown axis, later ones return 0 silently until
    // Reset.
    if (!s.warnedAxis) {
        Log::Warning("Input: no axis named '" + std::string(axis) + "'");
        s.warnedAxis = true;
    }
    return 0.0f;
}

bool Input::GetKey(InputKey key) { return key < InputKey::Count && S().current.held[size_t(key)]; }
bool Input::GetKeyDown(InputKey key) { return key < InputKey::Count && S().current.pressed[size_t(key)]; }
const std::vector<InputEvent>& Input::events() { return S().frame; }
int Input::pointersDown() { return int(S().down.size()); }

bool Input::GetPointer(int id, glm::vec2& position) {
    State& s = S();
    auto held = FindDown(s, id);
    if (held == s.down.end()) return false;
    position = held->position;
    return true;
}

void Input::PushPointer(const PointerEvent& event) {
    InputEvent e;
    e.pointer = event;
    Feed(std::move(e));
}

void Input::PointerDown(int id, const glm::vec2& p) { Feed(PointerInput(PointerPhase::Down, id, p)); }
void Input::PointerMove(int id, const glm::vec2& p) { Feed(PointerInput(PointerPhase::Move, id, p)); }
void Input::PointerUp(int id, const glm::vec2& p) { Feed(PointerInput(PointerPhase::Up, id, p)); }
// The position is only a filler: Track ignores it for a Cancel, but readers of events() see (0,
// 0).
void Input::PointerCancel(int id) { Feed(PointerInput(PointerPhase::Cancel, id, glm::vec2(0.0f))); }

void Input::PushText(std::string_view utf8) {
    if (utf8.empty()) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::string(utf8);
    Feed(std::move(e));
}

void Input::PushEditKey(EditKey key) {
    InputEvent e;
    e.kind = InputEvent::Kind::EditKey;
    e.key = key;
    Feed(std::move(e));
}

void Input::SetKey(InputKey key, bool down) {
    if (key >= InputKey::Count) return;
    if (Engine::exists()) Engine::Current().GetModule<InputModule>();
    Keys& fed = S().fed;
    const size_t i = size_t(key);
    // Only the change from up to down is a press, so a repeated down while held adds none. Letting
    // go leaves the flag set for the next frame to pick up.
    if (down && !fed.held[i]) fed.pressed[i] = true;
    fed.held[i] = down;
}

void Input::SetPadAxes(float horizontal, float vertical) {
    if (Engine::exists()) Engine::Current().GetModule<InputModule>();
    Keys& fed = S().fed;
    fed.padHorizontal = std::clamp(horizontal, -1.0f, 1.0f);
    fed.padVertical = std::clamp(vertical, -1.0f, 1.0f);
}

void Input::BeginFrame() {
    State& s = S();
    // Raised before the swap below, because the event list is passed by reference to the pending
    // list itself. A listener that wants the events later must copy them.
    if (onBeginFrame.count() > 0)
        onBeginFrame.Raise({s.pending, s.fed.held, s.fed.pressed, s.fed.padHorizontal, s.fed.padVertical});
    // The copy comes before the fill: held carries on from frame to frame, while a press is seen
    // in one frame and then gone.
    s.current = s.fed;
    s.fed.pressed.fill(false);
    // Swapped, not copied: both lists keep their room, so a steady frame allocates nothing.
    std::swap(s.frame, s.pending);
    s.pending.clear();
    s.warnedFull = false;
    // Pointer events in the order they came, stray ones dropped.
    size_t kept = 0;
    // Compacts in place, as kept never passes i. With a good event, a stray and another good one,
    // the third moves from 2 to 1 and the resize to 2 cuts the rest. The kept != i test avoids
    // moving an event onto itself.
    for (size_t i = 0; i < s.frame.size(); ++i) {
        if (s.frame[i].kind == InputEvent::Kind::Pointer && !Track(s, s.frame[i].pointer)) continue;
        if (kept != i) s.frame[kept] = std::move(s.frame[i]);
        ++kept;
    }
    s.frame.resize(kept);
}

// Also rearms both warnings. Listeners of onBeginFrame stay, since they live outside State.
void Input::Reset() { S() = State(); }

} // namespace Platform
