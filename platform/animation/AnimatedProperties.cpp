#include "platform/animation/AnimatedProperties.h"

#include <algorithm>
#include <deque>

namespace Platform {

namespace {
// A deque keeps entries in place, so animators may hold pointers to them.
std::deque<AnimatedProperties::Entry>& Entries() {
    static std::deque<AnimatedProperties::Entry> entries;
    return entries;
}
} // namespace

void AnimatedProperties::Add(Entry entry) {
    for (Entry& e : Entries()) {
        if (e.name == entry.name && e.type == entry.type) {
            e = std::move(entry);
            return;
        }
    }
    Entries().push_back(std::move(entry));
}

const AnimatedProperties::Entry* AnimatedProperties::Resolve(std::string_view name, GameObject& object,
                                                             Component*& component) {
    component = nullptr;
    for (const Entry& e : Entries()) {
        if (e.name != name || !e.find) continue;
        if (Component* c = e.find(object)) {
            component = c;
            return &e;
        }
    }
    return nullptr;
}

bool AnimatedProperties::IsRegistered(std::string_view name) {
    return std::any_of(Entries().begin(), Entries().end(), [&](const Entry& e) { return e.name == name && e.find; });
}

void AnimatedProperties::Unregister(std::string_view name) {
    // Entries stay in place (bound animators may point at them); they just stop resolving.
    for (Entry& e : Entries()) {
        if (e.name == name) {
            e.find = nullptr;
            e.name.clear();
        }
    }
}

} // namespace Platform
