#pragma once
#include <cstdint>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace Platform {

// The game pads plugged in (SDL game controllers): their sticks and pads become the raw
// axes, their back button the back key, and they can rumble.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    // The pads of the running window, if any.
    static Gamepads* active();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens the pads already connected (after SDL's game controller subsystem is up).
    void OpenAll();
    void CloseAll();
    // Handles plugging, unplugging and buttons; true when the event was a pad's.
    bool Handle(const SDL_Event& event);
    // Writes the first pad's stick (or pad) position into Input's axes.
    void UpdateAxes() const;

    bool connected() const { return !m_pads.empty(); }
    int count() const { return int(m_pads.size()); }
    // Rumbles every pad: strengths 0..1 for the low and high frequency motors.
    // False when no pad can rumble.
    bool Rumble(float low, float high, uint32_t milliseconds);

    // Stick positions inside this share of the travel read as 0.
    static constexpr float kDeadZone = 0.25f;

private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId);
    std::vector<SDL_GameController*> m_pads;
    static inline Gamepads* s_active = nullptr;
};

} // namespace Platform
