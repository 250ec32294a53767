#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Platform {

// A node of the world: a name, tag, layer, active flag, a transform and components.
// Objects are owned by the engine; create them with Create and remove them with Destroy.
class GameObject : public Object {
public:
    ~GameObject() override;

    // A new active object under `parent` (the scene's root when nullptr).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of a derived kind (the interface's RectTransform).
    template <class TTransform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }

    // The first active object with this name, searching the scene in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform* transform() const { return m_transform; }
    template <class T>
    T* transformAs() const { return dynamic_cast<T*>(m_transform); }

    // The tag of an object that was given none.
    static constexpr std::string_view kUntagged = "Untagged";

    const std::string& tag() const { return m_tag; }
    void tag(std::string_view value) { m_tag = value; }
    bool CompareTag(std::string_view value) const { return m_tag == value; }
    int layer() const { return m_layer; }
    void layer(int value) {
        m_layer = value;
        ++s_layerChanges;
    }
    // Counts the layers set on any object, so a module can tell when none has been since it looked.
    static uint64_t layerChanges() { return s_layerChanges; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int value);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);
    bool persistent() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parentObject())
            if (includeInactive || go->m_activeInHierarchy)
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Components of this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps, so a per-frame query needn't allocate.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    GameObject* parentObject() const;

    // Counts the changes that can change what a part of the scene draws: objects activated
    // or deactivated (made, destroyed), moved to another parent, components added, removed,
    // enabled or disabled, meshes given. The renderer trusts what it found far away only
    // while this stays the same.
    static uint64_t structureChanges() { return s_structureChanges; }
    static void NoteStructureChange() { ++s_structureChanges; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    // Brings the cached hierarchy state up to date, raising hooks where it changed.
    void RefreshActive();
    bool ParentActive() const;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> m_components;
    static inline uint64_t s_structureChanges = 0;
    Transform* m_transform = nullptr;
    std::string m_tag{kUntagged};
    int m_layer = 0;
    static inline uint64_t s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_held = false;       // inside a template or scene being built: not active yet
    bool m_persistent = false; // survives scene loads (root objects only)
    bool m_dying = false;      // being destroyed: counts as inactive
    size_t m_worldIndex = SIZE_MAX;
};

template <class T>
T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const { return m_gameObject->GetComponentInParent<T>(includeInactive); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return m_gameObject->GetComponentInChildren<T>(includeInactive); }

} // namespace Platform
