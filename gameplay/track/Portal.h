#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Platform {
class MeshRenderer;
class TextLabel3D;
} // namespace Platform

namespace Brindo {

// A gate across (part of) the road: changes the rider's speed once, and shows its effect as
// a label on a panel coloured by whether it helps.
class Portal : public Platform::Behaviour {
public:
    enum class Type : int32_t { Addition = 0, Substraction = 1, Multiplication = 2, Division = 3 };

    // Raised when a gate is applied, with the speed before and after it.
    static inline Platform::Event<float, float> onPortalConsumed;

    // Set once the gate, or another gate of its row, has been applied.
    bool used = false;

    // The gates side by side with this one, itself included, in the row's order (empty: a
    // gate of its own). A row is one choice: applying one gate uses them all.
    std::vector<Platform::Ref<Portal>> row;
    // The gate of the row that a rider whose middle is at `point` takes: the one whose middle
    // is nearest (RiderRules::NearerGate); nullptr once the row is used.
    Portal* GateFor(const glm::vec3& point);

    float gain() const { return m_gain; }
    void gain(float value) { m_gain = value; }
    Type type() const { return m_type; }
    void type(Type value) { m_type = value; }
    Platform::TextLabel3D* gainText() const { return m_gainText.get(); }
    void gainText(Platform::TextLabel3D* value);
    Platform::MeshRenderer* bg() const { return m_bg.get(); }
    void bg(Platform::MeshRenderer* value);
    const Platform::Color& bonusColor() const { return m_bonusColor; }
    void bonusColor(const Platform::Color& value) { m_bonusColor = value; }
    const Platform::Color& malusColor() const { return m_malusColor; }
    void malusColor(const Platform::Color& value) { m_malusColor = value; }

    // The first call marks the gate and its row used and returns the new speed; later calls
    // return `speed` unchanged.
    float Consume(float speed);
    float CalculateSpeed(float speed) const { return CalculateSpeed(m_type, m_gain, speed); }
    static float CalculateSpeed(Type type, float gain, float speed);
    // The label's prefix: "+", "-", "x", "x-", "/", "/-"; "" (and an error logged) for a
    // subtraction of exactly 0 or a gain that is not a number.
    std::string GetSymbol() const { return GetSymbol(m_type, m_gain); }
    static std::string GetSymbol(Type type, float gain);
    bool IsBonus() const { return IsBonus(m_type, m_gain); }
    static bool IsBonus(Type type, float gain);
    // The label text: the prefix and the size of the gain ("+10", "x0.5").
    std::string LabelText() const { return LabelText(m_type, m_gain); }
    static std::string LabelText(Type type, float gain);

    // Writes the label and the panel colour (done when the gate is created).
    void Refresh();
    void Awake() override;

private:
    float m_gain = 10.0f;
    Type m_type = Type::Addition;
    Platform::Ref<Platform::TextLabel3D> m_gainText;
    Platform::Ref<Platform::MeshRenderer> m_bg;
    Platform::Color m_bonusColor{0.2f, 0.55f, 1.0f, 0.6f};
    Platform::Color m_malusColor{1.0f, 0.25f, 0.25f, 0.6f};
};

} // namespace Brindo
