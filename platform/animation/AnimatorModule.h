#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/EngineModule.h"

namespace Platform {

class Animator;

// Advances every enabled animator once per frame by the scaled frame time, after the
// coroutines and before LateUpdate (the Tweens phase, before the tweens).
class AnimatorModule : public EngineModule {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t count() const;

    ModuleOrder order() const override { return FrameOrder::kAnimators; }
    void Tick() override;

private:
    std::vector<Animator*> m_animators; // removed ones are nulled while updating
    bool m_updating = false;
    bool m_holes = false;
};

} // namespace Platform
