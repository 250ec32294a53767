#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Platform {

// The methods that clip events may call, registered per component type:
//
//   AnimationEvents::Register<Rider>("OnTrickEnd", &Rider::OnTrickEnd);
//
// A method takes nothing, the event's float, int or string parameter, or the whole event.
// Registering the same name for the same type again replaces the method.
class AnimationEvents {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent&) { (t.*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.floatParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.intParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.stringParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const AnimationEvent&)) {
        Add<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e); });
    }

    // Calls the event's method on every component of `object` that has it (once per
    // component: the registration for its own type first, else the first base that has one).
    // Returns the number of calls. Exceptions are logged.
    static int Send(GameObject& object, const AnimationEvent& event);
    static void Unregister(std::string_view name);

private:
    struct Entry {
        std::string name;
        int hash = 0;
        std::type_index type = typeid(void);
        bool alive = true;
        // Calls the method when the component is a T; false otherwise.
        std::function<bool(Component&, const AnimationEvent&)> call;
    };

    template <class T>
    static void Add(std::string name, std::function<void(T&, const AnimationEvent&)> call) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.name = std::move(name);
        e.type = typeid(T);
        e.call = [call = std::move(call)](Component& c, const AnimationEvent& ev) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            call(*t, ev);
            return true;
        };
        AddEntry(std::move(e));
    }
    static void AddEntry(Entry entry);
};

} // namespace Platform
