/*
 * Tracks one animation by polling: Create shares a handler with the AnimationManager, whose Update
 * steps it each frame until finished is set, while Play only sets the trigger.
 */
#include "app/AnimationHandler.h"

#include <utility>

#include "app/AnimationManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

namespace Brindo {

AnimationHandler::AnimationHandler(Platform::Animator* animator, std::string animation, std::string trigger)
    : m_animator(animator), m_animation(std::move(animation)), m_trigger(std::move(trigger)) {}

std::shared_ptr<AnimationHandler> AnimationHandler::Create(Platform::Animator* animator, std::string animation,
                                                           std::string trigger) {
    auto handler = std::make_shared<AnimationHandler>(animator, std::move(animation), std::move(trigger));
    if (AnimationManager* manager = AnimationManager::Instance()) {
        manager->Add(handler);
    } else {
        Platform::Log::Warning("AnimationHandler - no AnimationManager in the scene; \"" + handler->m_animation +
                               "\" is not watched");
    }
    return handler;
}

void AnimationHandler::Play() {
    if (Platform::Animator* animator = m_animator.get()) animator->SetTrigger(m_trigger);
}

void AnimationHandler::Update() {
    if (finished) return;
    Platform::Animator* animator = m_animator.get();
    // Finishing here lets the manager drop a handler that has nothing left to watch.
    if (!animator) {
        finished = true;
        return;
    }
    // The state may become current some frames after the trigger, so leaving it counts only once
    // it has been entered: idle, watched, watched, idle finishes on the fourth update.
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(m_animation)) {
        m_reallyStarted = true;
    } else if (m_reallyStarted) {
        finished = true;
    }
}

} // namespace Brindo
