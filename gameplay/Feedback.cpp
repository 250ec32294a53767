/*
 * Shows a text that pops up from nothing to scale 1.5 and later shrinks away and destroys its
 * object. Update only counts the remaining time down; the removal needs its own call to
 * ReduceAndDestroy.
 */
#include "gameplay/Feedback.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/TextLabel3D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Brindo {

void Feedback::Init(const std::string& _text, const Platform::Color& _color, float _duration) {
    Platform::Transform* t = transform();
    // A tween still running on this transform would compete with the new one for the scale.
    Platform::Tweens::Kill(t);
    t->localScale(glm::vec3(0.0f));
    Platform::TransformTweens::Scale(*t, 1.5f, 0.1f);
    if (Platform::TextLabel3D* label = m_text.get()) {
        label->text(_text);
        label->outlineColor(_color);
    }
    m_duration = _duration;
}

void Feedback::Update() { m_duration -= Platform::Time::deltaTime(); }

void Feedback::ReduceAndDestroy() {
    // The flag is not cleared again, so repeated calls neither restart the shrinking nor destroy
    // the object twice.
    if (m_reducing) return;
    m_reducing = true;
    Platform::Transform* t = transform();
    Platform::Tweens::Kill(t);
    Platform::GameObject* go = gameObject();
    Platform::TransformTweens::Scale(*t, 0.0f, 0.1f).OnComplete([go] { Platform::Object::Destroy(go); });
}

} // namespace Brindo
