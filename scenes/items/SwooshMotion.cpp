/*
 * Moves its object along SwooshPoint from 0 to 1 with an eased tween, started on enable and killed
 * on disable.
 */
#include "scenes/items/SwooshMotion.h"

#include "platform/core/GameObject.h"
#include "platform/math/Ease.h"
#include "platform/tween/Tweens.h"
#include "scenes/items/Trails.h"

namespace Brindo::Trails {

void SwooshMotion::OnEnable() {
    Platform::Transform* t = transform();
    // Put at the start right away, not at the tween's first step.
    t->localPosition(SwooshPoint(0.0f));
    m_path = Platform::Tweens::To([] { return 0.0f; }, [t](float along) { t->localPosition(SwooshPoint(along)); }, 1.0f,
                                  kSwooshDuration)
                 .SetEase(Platform::EaseType::InOutSine)
                 .SetTarget(t);
}

void SwooshMotion::OnDisable() { m_path.Kill(); }

} // namespace Brindo::Trails
