/*
 * Picks which gate of a row a rider takes, applies its effect on the speed once for the whole row,
 * and keeps label and panel in step with that effect. GateFor chooses, then Consume on the chosen
 * gate marks the row used and raises onPortalConsumed. The arithmetic, symbol and bonus test are
 * static functions of type and gain, so they also work without a gate object.
 */
#include "gameplay/track/Portal.h"

#include <algorithm>
#include <cmath>

#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/GeneralNumber.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/text/TextLabel3D.h"

namespace Brindo {

void Portal::gainText(Platform::TextLabel3D* value) { m_gainText = value; }
void Portal::bg(Platform::MeshRenderer* value) { m_bg = value; }

Portal* Portal::GateFor(const glm::vec3& point) {
    if (used) return nullptr;
    if (row.empty()) return this;
    Portal* taken = nullptr;
    float best = 0.0f;
    // Distance is measured along each gate's own x axis, so the way the road turns doesn't matter.
    // Gates that no longer exist are skipped; if none is left, this gate answers for itself.
    for (const Platform::Ref<Portal>& ref : row) {
        Portal* gate = ref.get();
        if (!gate) continue;
        const float distance = std::fabs(gate->transform()->InverseTransformPoint(point).x);
        // The first live gate is taken without comparing, since `best` holds no real distance
        // until then.
        if (!taken || RiderRules::NearerGate(distance, best)) {
            taken = gate;
            best = distance;
        }
    }
    return taken ? taken : this;
}

float Portal::Consume(float speed) {
    if (used) return speed;
    // Marked before the event is raised, so a listener that calls Consume again gets its speed
    // back unchanged.
    used = true;
    for (const Platform::Ref<Portal>& gate : row)
        if (gate) gate->used = true;
    const float next = CalculateSpeed(speed);
    onPortalConsumed.Raise(speed, next);
    return next;
}

float Portal::CalculateSpeed(Type type, float gain, float speed) {
    // Only the top is capped; subtracting 10 from 5 gives -5.
    float next = speed;
    switch (type) {
    case Type::Addition: next = speed + gain; break;
    case Type::Substraction: next = speed - gain; break;
    case Type::Multiplication: next = speed * gain; break;
    case Type::Division: next = speed / gain; break;
    }
    // Held to the rider's top speed (a monotone cap, so speed ranges keep their ends).
    return std::min(next, RiderRules::kMaxSpeed);
}

// The symbol joins the operation with the gain's sign: subtracting -5 raises the speed, so it
// reads "+".
std::string Portal::GetSymbol(Type type, float gain) {
    const float g = gain;
    switch (type) {
    case Type::Addition:
        if (g >= 0) return "+";
        if (g < 0) return "-";
        break;
    case Type::Substraction:
        if (g < 0) return "+";
        if (g > 0) return "-";
        break;
    case Type::Multiplication:
        if (g >= 0) return "x";
        if (g < 0) return "x-";
        break;
    case Type::Division:
        if (g >= 0) return "/";
        if (g < 0) return "/-";
        break;
    default: break;
    }
    Platform::Log::Error("Unreachable");
    return "";
}

bool Portal::IsBonus(Type type, float gain) {
    switch (type) {
    case Type::Addition: return gain >= 0;
    case Type::Substraction: return gain < 0;
    case Type::Multiplication: return gain >= 1;
    case Type::Division: return gain > 0 && gain < 1;
    }
    return true;
}

// The sign is already in the symbol, so only the size follows: multiplying by -2 gives "x-2", not
// "x--2".
std::string Portal::LabelText(Type type, float gain) { return GetSymbol(type, gain) + GeneralNumber::Format(std::fabs(gain)); }

// Label and panel are each optional. Changing gain or type doesn't call this, so a later change
// needs it called again to show.
void Portal::Refresh() {
    if (Platform::TextLabel3D* label = m_gainText.get()) label->text(LabelText());
    if (Platform::MeshRenderer* panel = m_bg.get())
        panel->material()->SetColor(Platform::Material::kColor, IsBonus() ? m_bonusColor : m_malusColor);
}

void Portal::Awake() { Refresh(); }

} // namespace Brindo
