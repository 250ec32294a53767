#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class GameObject;
namespace UI {
class Text;
}
} // namespace Platform

namespace Runner {

// The developer's overlay, over everything at the screen's bottom left (the display keeps the
// top): frames per second, frame
// time (mean and worst of the last quarter second), draw calls, the game's state and level,
// the rider's speed, road and place on it. Hidden until toggled; it lives across scenes.
class DevOverlay : public Platform::Behaviour {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kRefreshSeconds = 0.25f; // real time between two updates of the text

    // The overlay on a canvas of its own, hidden.
    static DevOverlay* Create();

    void Toggle();
    bool shown() const;
    // The lines shown (updated while shown).
    const std::string& text() const { return m_lines; }

    void Update() override;

private:
    std::string Describe(float fps, float meanMs, float worstMs) const;

    Platform::Ref<Platform::GameObject> m_panel;
    Platform::Ref<Platform::UI::Text> m_label;
    std::string m_lines;
    float m_elapsed = 0.0f, m_worst = 0.0f;
    int m_frames = 0;
};

} // namespace Runner
