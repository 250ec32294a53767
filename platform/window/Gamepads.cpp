/*
 * Keeps the open SDL game controllers in m_pads and turns their state into game input. Buttons and
 * plugging arrive as events through Handle, while sticks and direction pads are polled by
 * UpdateAxes. The first object constructed becomes the active one, through which other code can
 * ask for a rumble.
 */
#include "platform/window/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace Platform {
namespace {

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL's range is -32768 to 32767, so full left gives slightly less than -1 and needs the clamp
    // below. A reading of 8000 is 0.244, inside the dead zone, and becomes 0; 16384 stays about
    // 0.5.
    const float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::fabs(v) < Gamepads::kDeadZone) return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

bool Button(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
}

} // namespace

Gamepads::Gamepads() {
    if (!s_active) s_active = this;
}

Gamepads::~Gamepads() {
    CloseAll();
    // Another object may be the active one, and then it stays so.
    if (s_active == this) s_active = nullptr;
}

Gamepads* Gamepads::active() { return s_active; }

void Gamepads::OpenAll() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

void Gamepads::CloseAll() {
    for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
    m_pads.clear();
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces pads that were there at start-up, so a pad OpenAll has opened can come
    // again; a second entry would be rumbled and closed twice.
    for (SDL_GameController* pad : m_pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        m_pads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("Game pad connected: ") + (name ? name : "unnamed"));
    }
}

void Gamepads::Close(int32_t instanceId) {
    for (auto it = m_pads.begin(); it != m_pads.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
            SDL_GameControllerClose(*it);
            m_pads.erase(it);
            // UpdateAxes does nothing without pads, so the last stick position would stay in force
            // unless it is cleared here.
            if (m_pads.empty()) Input::SetPadAxes(0.0f, 0.0f);
            return;
        }
    }
}

bool Gamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
    // For an added pad SDL's which is a device index; for a removed one it is the instance id,
    // hence the two kinds of argument.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B: Input::SetKey(InputKey::Back, down); break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: Input::SetKey(InputKey::Submit, down); break;
        default: break;
        }
        return true;
    }
    default: return false;
    }
}

void Gamepads::UpdateAxes() const {
    if (m_pads.empty()) return;
    SDL_GameController* pad = m_pads.front();
    float h = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    float v = -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY); // SDL's y grows downward
    // The direction pad overrides the stick, per axis.
    if (Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) h = -1.0f;
    if (Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) h = 1.0f;
    if (Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) v = 1.0f;
    if (Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) v = -1.0f;
    Input::SetPadAxes(h, v);
}

bool Gamepads::Rumble(float low, float high, uint32_t milliseconds) {
    bool any = false;
    // Scales 0..1 to SDL's 16 bits: 0.35 becomes 22937.
    auto strength = [](float v) { return Uint16(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
    for (SDL_GameController* pad : m_pads)
        if (SDL_GameControllerRumble(pad, strength(low), strength(high), milliseconds) == 0) any = true;
    return any;
}

} // namespace Platform
