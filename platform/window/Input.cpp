/*
 * Holds the input state of the whole program in one State object that the static methods share.
 * Feeding methods write keys, pad axes and pointer events into it, and the getters read it.
 * BeginFrame has to run before a frame's input is fed, because it clears the presses and events
 * gathered so far but keeps what is held.
 */
#include "platform/window/Input.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace Platform {
namespace {

struct State {
    std::array<bool, size_t(InputKey::Count)> held{};
    std::array<bool, size_t(InputKey::Count)> pressed{};
    float padHorizontal = 0.0f, padVertical = 0.0f;
    std::vector<PointerEvent> events;
    std::vector<int> down; // pointer ids held
    bool warnedAxis = false;
};

State& S() {
    // Built on first use, so it doesn't depend on the order of static initialisation.
    static State s;
    return s;
}

float KeyAxis(const State& s, InputKey negative, InputKey positive) {
    // Both keys held cancel out to 0, and GetAxisRaw then falls back to the pad.
    return (s.held[size_t(positive)] ? 1.0f : 0.0f) - (s.held[size_t(negative)] ? 1.0f : 0.0f);
}

} // namespace

float Input::GetAxisRaw(std::string_view axis) {
    State& s = S();
    if (axis == "Horizontal") {
        const float keys = KeyAxis(s, InputKey::Left, InputKey::Right);
        return keys != 0.0f ? keys : s.padHorizontal;
    }
    if (axis == "Vertical") {
        const float keys = KeyAxis(s, InputKey::Down, InputKey::Up);
        return keys != 0.0f ? keys : s.padVertical;
    }
    // One warning in all, not one per name, since axes may be read every frame.
    if (!s.warnedAxis) {
        Log::Warning("Input: no axis named '" + std::string(axis) + "'");
        s.warnedAxis = true;
    }
    return 0.0f;
}

bool Input::GetBackKeyDown() { return S().pressed[size_t(InputKey::Back)]; }
bool Input::GetKey(InputKey key) { return key < InputKey::Count && S().held[size_t(key)]; }
bool Input::GetKeyDown(InputKey key) { return key < InputKey::Count && S().pressed[size_t(key)]; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }
int Input::pointersDown() { return int(S().down.size()); }

void Input::BeginFrame() {
    State& s = S();
    s.events.clear();
    s.pressed.fill(false);
}

void Input::SetKey(InputKey key, bool down) {
    if (key >= InputKey::Count) return;
    State& s = S();
    const size_t i = size_t(key);
    // A repeated down of a held key is no new press. A key that goes down and up within one frame
    // still reads as pressed until BeginFrame.
    if (down && !s.held[i]) s.pressed[i] = true;
    s.held[i] = down;
}

void Input::SetPadAxes(float horizontal, float vertical) {
    S().padHorizontal = std::clamp(horizontal, -1.0f, 1.0f);
    S().padVertical = std::clamp(vertical, -1.0f, 1.0f);
}

bool Input::PushPointer(const PointerEvent& event) {
    State& s = S();
    auto held = std::find(s.down.begin(), s.down.end(), event.pointerId);
    if (event.phase == PointerPhase::Down) {
        if (held != s.down.end()) return false;
        s.down.push_back(event.pointerId);
    } else {
        if (held == s.down.end()) return false;
        // Up and the other ending phases free the id; a move keeps it.
        if (event.phase != PointerPhase::Move) s.down.erase(held);
    }
    s.events.push_back(event);
    return true;
}

void Input::Reset() { S() = State(); }

} // namespace Platform
