/*
 * Creates and searches scene objects and keeps the cached m_activeInHierarchy of each in step with
 * its ancestors. Creation hands the object to the engine, links it under a parent or as a root,
 * and then calls RefreshActive, which SetActive uses too. RefreshActive compares the wanted state
 * with the cached one, runs the component hooks when they differ and goes on to the children, so a
 * parent switches before its children. Hooks may change the component list or the active state
 * midway, so the hook loops use indices and the state is read again between steps.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

// The transform is the first entry in the component list, which owns it; m_transform is only a
// shortcut into that list.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_transform->name(this->name());
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

// Linking has to come before RefreshActive, which reads the parent: under an inactive parent the
// new object stays inactive and its components don't awake yet.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::Current();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
    GameObject* raw = object.get();
    engine.AddObject(std::move(object));
    if (parent) {
        raw->m_transform->m_parent = parent;
        parent->m_children.push_back(raw->m_transform);
        raw->m_transform->MarkDirty();
    } else {
        engine.AddRoot(raw);
        // A held root stays inactive whatever its own flag says. Children need no mark, since they
        // follow their parent's state.
        if (!engine.m_holdMarks.empty()) {
            raw->m_held = true;
            engine.m_heldRoots.push_back(raw);
        }
    }
    raw->RefreshActive();
    return raw;
}

namespace {
template <class Pred>
GameObject* FindIn(GameObject* object, Pred& pred) {
    // An inactive or dying object hides its whole subtree from the search.
    if (!object->activeInHierarchy() || object->IsDestroying()) return nullptr;
    if (pred(*object)) return object;
    for (Transform* child : object->transform()->children())
        if (GameObject* found = FindIn(child->gameObject(), pred)) return found;
    return nullptr;
}
template <class Pred>
GameObject* FindAny(Pred pred) {
    for (GameObject* root : Engine::Current().roots())
        if (GameObject* found = FindIn(root, pred)) return found;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindAny([name](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindAny([tag](const GameObject& o) { return o.tag() == tag; });
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->m_transform->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    object->m_persistent = true;
}

// The flag of the topmost ancestor decides, so a flagged root that is later moved under another
// object follows its new root.
bool GameObject::persistent() const {
    const Transform* t = m_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->m_persistent;
}

GameObject* GameObject::parentObject() const {
    return m_transform->parent() ? m_transform->parent()->gameObject() : nullptr;
}

void GameObject::SetLayerRecursively(int value) {
    m_layer = value;
    ++s_layerChanges;
    for (Transform* child : m_transform->children()) child->gameObject()->SetLayerRecursively(value);
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    RefreshActive();
}

bool GameObject::ParentActive() const {
    const Transform* p = m_transform->parent();
    // Reads the parent's cached state, so the parent must have been refreshed first.
    return !p || p->gameObject()->m_activeInHierarchy;
}

void GameObject::RefreshActive() {
    const bool now = m_activeSelf && !m_held && !m_dying && ParentActive();
    // Children depend on this cached value alone, so when it is unchanged the subtree needs no
    // visit.
    if (now == m_activeInHierarchy) return;
    // Set before the hooks, so that they see the new state and a nested SetActive compares against
    // it.
    m_activeInHierarchy = now;
    NoteStructureChange();
    if (now) {
        for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) {
            Component* c = m_components[i].get();
            if (c->IsDestroying()) continue;
            c->RunAwake();
            if (m_activeInHierarchy && c->m_enabled) c->RunEnable();
        }
    } else {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            c->RunDisable();
            if (auto* b = dynamic_cast<Behaviour*>(c)) Engine::Current().StopCoroutinesOf(b);
        }
    }
    if (m_activeInHierarchy != now) return; // a hook changed it again and already propagated
    // The children as they are now (a hook may reparent some), on the end of a kept list that
    // nested calls extend and give back: no allocation once it has grown.
    static std::vector<Transform*> s_children;
    // With three children in the outermost call, first is 0 and end is 3; a nested call works from
    // 3 upwards and cuts back to 3, leaving entries 0 to 2 alone.
    const size_t first = s_children.size();
    const std::vector<Transform*>& children = m_transform->children();
    s_children.insert(s_children.end(), children.begin(), children.end());
    const size_t end = s_children.size();
    // Indices, not iterators, because a nested insert may reallocate the list.
    for (size_t i = first; i < end; ++i) s_children[i]->gameObject()->RefreshActive();
    s_children.resize(first);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    NoteStructureChange();
    raw->m_gameObject = this;
    raw->name(name());
    m_components.push_back(std::move(component));
    m_transform->OnComponentAdded();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Engine::Current().RegisterBehaviour(b);
    // On an inactive object both hooks wait for the RefreshActive that activates it.
    if (m_activeInHierarchy) {
        raw->RunAwake();
        if (m_activeInHierarchy && raw->m_enabled && !raw->IsDestroying()) raw->RunEnable();
    }
}

} // namespace Platform
