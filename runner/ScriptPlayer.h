#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "runner/Script.h"

namespace Runner {

// Plays a --script's events: before each frame, it feeds Platform::Input with the taps,
// drags, back presses, typed text and editing keys due (positions scaled from the reference space to the current
// screen) and hands pauses, resumes and screenshots to the runner.
// A tap is down in its frame and up in the next; a drag is down in its frame, moves every
// frame for SECONDS (counted in frames of `frameSeconds`) and is up in the frame after;
// the back key is down for its frame. Gestures that overlap get pointers of their own.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(bool paused)> pause;
        std::function<void(const std::string& file)> screenshot;
    };

    // Script gestures use touch ids from this one up, clear of the fingers and the bot.
    static constexpr int kFirstPointerId = 100;

    ScriptPlayer(std::vector<ScriptEvent> events, double frameSeconds);

    // Feeds what is due before frame `frame`; a second call for the same frame does nothing.
    void BeforeFrame(int frame, const Hooks& hooks);
    // The events whose frame never came.
    std::vector<ScriptEvent> Unplayed() const { return {m_events.begin() + long(m_next), m_events.end()}; }

private:
    struct Gesture {
        int pointerId;
        glm::vec2 from, to; // screen pixels
        int startFrame;
        int moves; // frames of movement after the press (0: a tap)
    };
    void Continue(int frame);
    void Start(const ScriptEvent& event, int frame, const Hooks& hooks);
    int FreePointerId() const;
    static glm::vec2 ToScreen(const glm::vec2& reference);

    std::vector<ScriptEvent> m_events;
    double m_frameSeconds;
    size_t m_next = 0;
    int m_lastFrame = -1;
    std::vector<std::pair<Platform::InputKey, int>> m_keysUp; // keys let go before these frames
    std::vector<Gesture> m_gestures;
};

} // namespace Runner
