#pragma once
#include <memory>
#include <vector>

#include "app/Singleton.h"

namespace Brindo {

class AnimationHandler;

// Watches the registered animation handlers each frame and drops each on the frame it
// finishes. Handlers register with Instance().
class AnimationManager : public Singleton<AnimationManager> {
public:
    void Add(std::shared_ptr<AnimationHandler> anim);
    size_t count() const { return m_anims.size(); }

    void Update() override;

private:
    std::vector<std::shared_ptr<AnimationHandler>> m_anims;
};

} // namespace Brindo
