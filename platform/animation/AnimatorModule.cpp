/*
 * Keeps a list of animators it doesn't own and updates the active ones on each tick. An update may
 * itself add or remove animators, so a removal during the loop blanks the entry instead of
 * shifting the list, and the blanks are swept out afterwards.
 */
#include "platform/animation/AnimatorModule.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace Platform {

void AnimatorModule::Add(Animator* animator) {
    if (std::find(m_animators.begin(), m_animators.end(), animator) == m_animators.end())
        m_animators.push_back(animator);
}

// An animator must be removed before it is destroyed, since the list holds bare pointers.
void AnimatorModule::Remove(Animator* animator) {
    const auto it = std::find(m_animators.begin(), m_animators.end(), animator);
    if (it == m_animators.end()) return;
    if (m_updating) {
        *it = nullptr;
        m_holes = true;
    } else {
        m_animators.erase(it);
    }
}

size_t AnimatorModule::count() const {
    return size_t(std::count_if(m_animators.begin(), m_animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorModule::Tick() {
    const float dt = Time::deltaTime();
    m_updating = true;
    // Animators enabled meanwhile start next frame.
    const size_t n = m_animators.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index, because an animator added during the loop may reallocate the vector.
        Animator* a = m_animators[i];
        if (a && a->isActiveAndEnabled()) detail::Guard("Animator", a->gameObject()->name(), [a, dt] { a->Update(dt); });
    }
    m_updating = false;
    if (m_holes) {
        std::erase(m_animators, nullptr);
        m_holes = false;
    }
}

} // namespace Platform
