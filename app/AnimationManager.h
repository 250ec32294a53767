#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Brindo {

class AnimationHandler;

// Watches the registered animation handlers each frame and drops each on the frame it
// finishes. The newest manager created is the one handlers register with.
class AnimationManager : public Platform::Behaviour {
public:
    static AnimationManager* Instance() { return s_instance.get(); }

    void Add(std::shared_ptr<AnimationHandler> anim);
    size_t count() const { return m_anims.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Platform::Ref<AnimationManager> s_instance;
    std::vector<std::shared_ptr<AnimationHandler>> m_anims;
};

} // namespace Brindo
