#include "app/AnimationManager.h"

#include <utility>

#include "app/AnimationHandler.h"

namespace Brindo {

void AnimationManager::Add(std::shared_ptr<AnimationHandler> anim) {
    if (anim) m_anims.push_back(std::move(anim));
}

void AnimationManager::Update() {
    // Backwards, so that removals leave the rest of the walk alone.
    for (size_t i = m_anims.size(); i-- > 0;) {
        m_anims[i]->Update();
        if (m_anims[i]->finished) m_anims.erase(m_anims.begin() + std::ptrdiff_t(i));
    }
}

} // namespace Brindo
