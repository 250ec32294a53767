/*
 * Gives a track switch its speed rule: the same FastEnough test decides how the crash point is
 * tagged and how the label is coloured, so what the rider sees agrees with what will happen at
 * equal speed. The colour follows the rider on each update, while the tag changes only when
 * CheckSpeed is called.
 */
#include "gameplay/track/SplineChanger.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/Tags.h"
#include "gameplay/track/GeneralNumber.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/rider/RiderRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/TextLabel3D.h"

namespace Brindo {

void SplineChanger::pointTransform(Platform::Transform* value) { m_point = value; }
void SplineChanger::crashPoint(Platform::GameObject* value) { m_crashPoint = value; }
void SplineChanger::text(Platform::TextLabel3D* value) { m_text = value; }

namespace {
// The current level's rider speed; false while there is no rider.
bool RiderSpeed(float& speed) {
    // Each link may be absent, and `speed` is then left untouched.
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    PlayerController* rider = level ? level->player.get() : nullptr;
    if (!rider) return false;
    speed = rider->speed();
    return true;
}
} // namespace

glm::vec3 SplineChanger::point() const {
    if (const Platform::Transform* p = m_point.get()) return p->position();
    return transform()->position();
}

void SplineChanger::CheckSpeed(float speed) {
    Platform::GameObject* target = m_crashPoint.get();
    // A plain change of road has no trigger to tag.
    if (!target) return;
    target->tag(RiderRules::FastEnough(speed, m_requiredSpeed) ? Tags::kAerialTrigger : Tags::kCrasher);
}

std::string SplineChanger::LabelText() const { return GeneralNumber::Format(m_requiredSpeed) + " mph"; }

// The panel is the label's grandparent, so moving the label within its hierarchy changes what gets
// hidden. Without a requirement the text would read "-1 mph", which is why the panel is switched
// off.
void SplineChanger::Refresh() {
    Platform::TextLabel3D* label = m_text.get();
    if (!label) return;
    label->text(LabelText());
    Platform::Transform* parent = label->transform()->parent();
    Platform::Transform* panel = parent ? parent->parent() : nullptr;
    if (panel) panel->gameObject()->SetActive(m_requiredSpeed != LevelRules::kNoRequiredSpeed);
}

void SplineChanger::ShowSpeed(float speed) {
    Platform::TextLabel3D* label = m_text.get();
    if (!label) return;
    const Platform::Color& wanted = RiderRules::FastEnough(speed, m_requiredSpeed) ? m_bonusColor : m_malusColor;
    // Runs on every update, so the colour is written only when it differs.
    if (!(label->color() == wanted)) label->color(wanted);
}

void SplineChanger::Awake() { Refresh(); }

void SplineChanger::Update() {
    float speed = 0.0f;
    // With no rider, the label keeps its last colour.
    if (RiderSpeed(speed)) ShowSpeed(speed);
}

} // namespace Brindo
