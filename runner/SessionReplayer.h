#pragma once
#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Time.h"
#include "runner/Recording.h"

namespace Runner {

// Plays a --record file back: before each frame it sets the frame's recorded duration on
// the stepped clock, brings the app to the background or back, and feeds Platform::Input
// what it took in that frame (pointer positions scaled when the screen's size differs).
class SessionReplayer {
public:
    SessionReplayer(Recording recording, glm::vec2 screenScale);

    // What is due before frame `frame`; a second call for the same frame does nothing.
    void BeforeFrame(int frame, Platform::SteppedClock& clock, const std::function<void(bool paused)>& pause);
    // The recorded run ended before this frame.
    int endFrame() const { return m_recording.endFrame; }

private:
    void Apply(const RecordedEvent& event, Platform::SteppedClock& clock, const std::function<void(bool)>& pause);

    Recording m_recording;
    glm::vec2 m_scale;
    size_t m_next = 0;
    int m_lastFrame = -1;
    std::array<bool, size_t(Platform::InputKey::Count)> m_held{};
};

} // namespace Runner
