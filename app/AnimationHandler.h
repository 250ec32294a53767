#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace Platform {
class Animator;
}

namespace Brindo {

// Watches one triggered animation on an animator until it has played through: `finished`
// turns true on the first frame the watched state is no longer current on layer 0, after
// having been current at least once.
class AnimationHandler {
public:
    // `animation`: "Layer.State" or a bare state name; `trigger`: the trigger that starts it.
    AnimationHandler(Platform::Animator* animator, std::string animation, std::string trigger);

    // A handler registered with AnimationManager::Instance(), which watches it every frame.
    static std::shared_ptr<AnimationHandler> Create(Platform::Animator* animator, std::string animation,
                                                    std::string trigger);

    // Sets the trigger on the animator.
    void Play();
    // One watch step. A handler whose animator is gone counts as finished.
    void Update();

    bool finished = false;

    bool reallyStarted() const { return m_reallyStarted; }
    const std::string& animation() const { return m_animation; }
    const std::string& trigger() const { return m_trigger; }

private:
    Platform::Ref<Platform::Animator> m_animator;
    std::string m_animation;
    std::string m_trigger;
    bool m_reallyStarted = false;
};

} // namespace Brindo
