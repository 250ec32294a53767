#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"

namespace Platform {

// Component properties that clips animate by name. The module that owns a component
// registers its properties once, e.g.
//
//   AnimatedProperties::RegisterColor<MeshRenderer>("material._Color",
//       [](MeshRenderer& r) { return r.material()->GetColor("_Color"); },
//       [](MeshRenderer& r, const Color& c) { r.material()->SetColor("_Color", c); });
//
// Several component types may register the same name; an animator binds the first one
// found on the object at the clip's path.
class AnimatedProperties {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        int channels = 1; // 1 for a float, 4 for a colour
        std::function<Component*(GameObject&)> find;
        std::function<void(Component&, float* values)> get;
        std::function<void(Component&, const float* values)> set;
    };

    template <class T>
    static void RegisterFloat(std::string name, std::function<float(T&)> get, std::function<void(T&, float)> set) {
        Entry e = Make<T>(std::move(name), 1);
        e.get = [get = std::move(get)](Component& c, float* v) { v[0] = get(static_cast<T&>(c)); };
        e.set = [set = std::move(set)](Component& c, const float* v) { set(static_cast<T&>(c), v[0]); };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterColor(std::string name, std::function<Color(T&)> get, std::function<void(T&, const Color&)> set) {
        Entry e = Make<T>(std::move(name), 4);
        e.get = [get = std::move(get)](Component& c, float* v) {
            const Color color = get(static_cast<T&>(c));
            v[0] = color.r, v[1] = color.g, v[2] = color.b, v[3] = color.a;
        };
        e.set = [set = std::move(set)](Component& c, const float* v) {
            set(static_cast<T&>(c), Color(v[0], v[1], v[2], v[3]));
        };
        Add(std::move(e));
    }

    // The first registration of `name` whose component is on `object`, and that component.
    static const Entry* Resolve(std::string_view name, GameObject& object, Component*& component);
    static bool IsRegistered(std::string_view name);
    static void Unregister(std::string_view name);

private:
    template <class T>
    static Entry Make(std::string name, int channels) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.name = std::move(name);
        e.type = typeid(T);
        e.channels = channels;
        e.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        return e;
    }
    // Replaces an entry of the same name and type.
    static void Add(Entry entry);
};

} // namespace Platform
