#pragma once
#include "platform/core/Component.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {

// Settings shared by everything below an object: alpha multiplies down the hierarchy;
// interactable and blocksRaycasts switched off anywhere above switch them off below,
// unless a group on the way ignores its parents' groups.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void alpha(float value);
    bool interactable() const { return m_interactable; }
    void interactable(bool value);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void blocksRaycasts(bool value);
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void ignoreParentGroups(bool value);

    // What the groups on `transform` and above make of it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Transform* transform);
    // Applies the enabled groups of one object to an effect inherited from above.
    static void Apply(const GameObject& object, Effect& effect);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace Platform::UI
