/*
 * Turns the enabled flag and the engine's lifecycle calls into the Awake, OnEnable, OnDisable and
 * OnDestroy hooks, each run through a guard. Two flags pair the hooks up: m_awoken lets Awake run
 * once and is required for OnDestroy, and m_enabledRaised lets OnDisable run only after an
 * OnEnable.
 */
#include "platform/core/Component.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"

namespace Platform {
namespace {
template <class F>
void Guarded(const char* hook, Component& c, F&& f) {
    // Both arms name a kept string: the hook's run copies no name.
    static const std::string kNoObject = "?";
    detail::Guard(hook, c.gameObject() ? c.gameObject()->name() : kNoObject, std::forward<F>(f));
}
} // namespace

Component::Component() : Object("") {}
Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(std::string_view value) const { return m_gameObject->tag() == value; }

void Component::enabled(bool value) {
    if (!CanDisable() || m_enabled == value) return;
    m_enabled = value;
    GameObject::NoteStructureChange();
    // On an inactive or dying object only the flag changes, and no hook runs.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || IsDestroying()) return;
    if (value)
        RunEnable();
    else
        RunDisable();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !m_destroyed;
}

void Component::RunAwake() {
    if (m_awoken) return;
    m_awoken = true;
    Guarded("Awake", *this, [this] { Awake(); });
}

void Component::RunEnable() {
    if (m_enabledRaised || !m_enabled) return;
    // Set before the hook, so an OnEnable that switches its own component off gets the matching
    // OnDisable at once.
    m_enabledRaised = true;
    // Start is owed once: a behaviour that has started isn't queued again when re-enabled.
    if (auto* behaviour = dynamic_cast<Behaviour*>(this); behaviour && !behaviour->m_started)
        Engine::Current().QueueStart(behaviour);
    Guarded("OnEnable", *this, [this] { OnEnable(); });
}

void Component::RunDisable() {
    if (!m_enabledRaised) return;
    m_enabledRaised = false;
    Guarded("OnDisable", *this, [this] { OnDisable(); });
}

void Component::RunDestroy() {
    if (m_awoken) Guarded("OnDestroy", *this, [this] { OnDestroy(); });
}

} // namespace Platform
