#pragma once
#include <glm/glm.hpp>

#include "gameplay/track/LevelRules.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Platform {
class BezierSpline;
class GameObject;
class TextLabel3D;
class Transform;
} // namespace Platform

namespace Brindo {

// A track switch: moves the rider onto another road and, from the rider's speed, makes the
// trigger ahead (the crash point) a jump or a crash.
class SplineChanger : public Platform::Behaviour {
public:
    // The road to switch to.
    Platform::Ref<Platform::BezierSpline> newSpline;

    // The switch point; the rider joins newSpline at its point nearest to it.
    Platform::Transform* pointTransform() const { return m_point.get(); }
    void pointTransform(Platform::Transform* value);
    // World position of the switch point (this object's own position when none is set).
    glm::vec3 point() const;
    // Speed needed to jump; -1: none.
    float requiredSpeed() const { return m_requiredSpeed; }
    void requiredSpeed(float value) { m_requiredSpeed = value; }
    // The trigger volume ahead whose tag CheckSpeed sets; none for a plain change of road.
    Platform::GameObject* crashPoint() const { return m_crashPoint.get(); }
    void crashPoint(Platform::GameObject* value);
    Platform::TextLabel3D* text() const { return m_text.get(); }
    void text(Platform::TextLabel3D* value);
    const Platform::Color& bonusColor() const { return m_bonusColor; }
    void bonusColor(const Platform::Color& value) { m_bonusColor = value; }
    const Platform::Color& malusColor() const { return m_malusColor; }
    void malusColor(const Platform::Color& value) { m_malusColor = value; }

    // Tags the crash point "AerialTrigger" when `speed` is fast enough (RiderRules), otherwise
    // "Crasher".
    void CheckSpeed(float speed);
    // The label text: the required speed and " mph".
    std::string LabelText() const;

    // Writes the label and shows its panel only when there is a requirement (done when the
    // switch is created).
    void Refresh();
    // Colours the label for `speed` (Update does it with the rider's speed).
    void ShowSpeed(float speed);

    void Awake() override;
    void Update() override;

private:
    Platform::Ref<Platform::Transform> m_point;
    float m_requiredSpeed = LevelRules::kNoRequiredSpeed;
    Platform::Ref<Platform::GameObject> m_crashPoint;
    Platform::Ref<Platform::TextLabel3D> m_text;
    Platform::Color m_bonusColor{0.3f, 1.0f, 0.4f, 1.0f};
    Platform::Color m_malusColor{1.0f, 0.3f, 0.3f, 1.0f};
};

} // namespace Brindo
