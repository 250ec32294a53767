/*
 * Combines the group settings found along a transform's ancestors into one effect and tells
 * CanvasSystem when a setting changes. EffectOn walks from the top down and lets Apply fold in
 * each object's groups, so results depend on that order.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform::UI {

namespace {
void Dirty() {
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->BumpGroups();
}
} // namespace

void CanvasGroup::alpha(float value) {
    // NaN would pass through clamp and never equal the stored alpha, so it becomes 0 first.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (value == m_alpha) return;
    m_alpha = value;
    if (CanvasSystem* system = Engine::FindModule<CanvasSystem>()) system->MarkGraphicsDirty();
}

void CanvasGroup::interactable(bool value) {
    m_interactable = value;
    Dirty();
}

void CanvasGroup::blocksRaycasts(bool value) {
    m_blocksRaycasts = value;
    Dirty();
}

void CanvasGroup::ignoreParentGroups(bool value) {
    m_ignoreParentGroups = value;
    Dirty();
}

void CanvasGroup::OnEnable() { Dirty(); }
void CanvasGroup::OnDisable() { Dirty(); }

void CanvasGroup::Apply(const GameObject& object, Effect& effect) {
    for (const auto& c : object.components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || !group->enabled() || group->IsDestroying()) continue;
        // The reset comes before the group's own values: under a parent at 0.5, an ignoring group
        // at 0.8 gives 0.8, not 0.4. It also discards earlier groups on the same object.
        if (group->m_ignoreParentGroups) effect = Effect{};
        effect.alpha *= group->m_alpha;
        effect.interactable = effect.interactable && group->m_interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
    }
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform* transform) {
    // Top-down, so a group that ignores its parents resets what came before it.
    const Transform* chain[64];
    int count = 0;
    for (const Transform* t = transform; t && count < 64; t = t->parent()) chain[count++] = t;
    Effect effect;
    for (int i = count - 1; i >= 0; --i) Apply(*chain[i]->gameObject(), effect);
    return effect;
}

} // namespace Platform::UI
