/*
 * Routes clip events to component methods through one table of registrations that lasts as long as
 * the program. Registering fills the table, and Send searches it anew for each component of the
 * object. Entries are marked dead and not erased, so the table only grows.
 */
#include "platform/animation/AnimationEvents.h"

#include <deque>

#include "platform/animation/AnimationHash.h"
#include "platform/core/Guard.h"

namespace Platform {

namespace {
// A deque keeps entries in place while a method registers others.
template <class E>
std::deque<E>& Table() {
    static std::deque<E> entries;
    return entries;
}
} // namespace

void AnimationEvents::AddEntry(Entry entry) {
    entry.hash = AnimationHash(entry.name);
    auto& table = Table<Entry>();
    // Dead entries are passed over, so registering a name again after Unregister adds a new entry
    // at the end.
    for (Entry& e : table) {
        if (e.alive && e.hash == entry.hash && e.type == entry.type && e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    table.push_back(std::move(entry));
}

void AnimationEvents::Unregister(std::string_view name) {
    for (Entry& e : Table<Entry>()) {
        if (e.name == name) e.alive = false;
    }
}

int AnimationEvents::Send(GameObject& object, const AnimationEvent& event) {
    const auto& table = Table<Entry>();
    // A hash of 0 means not filled in, as in an event that wasn't added through a clip.
    const int hash = event.functionHash != 0 ? event.functionHash : AnimationHash(event.functionName);
    int calls = 0;
    // By index: a method may add components meanwhile.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c || c->IsDestroying()) continue;
        const std::type_index type = typeid(*c);
        const Entry* chosen = nullptr;
        // The hash is a quick first test; comparing names as well rules out two names that share a
        // hash.
        for (const Entry& e : table)
            if (e.alive && e.hash == hash && e.type == type && e.name == event.functionName) {
                chosen = &e;
                break;
            }
        bool called = false;
        auto invoke = [&](const Entry& e) {
            bool threw = true; // a method that throws was still called
            detail::Guard("Animation event", object.name(), [&] {
                called = e.call(*c, event);
                threw = false;
            });
            // Counting a throw as a call also ends the search below, so no second method runs for
            // this component.
            called = called || threw;
        };
        if (chosen) {
            invoke(*chosen);
        } else {
            // Without an entry for the exact type, entries are tried in order of registration;
            // call returns false when the component isn't of the entry's type, and the search goes
            // on.
            for (size_t k = 0; k < table.size() && !called; ++k)
                if (table[k].alive && table[k].hash == hash && table[k].name == event.functionName)
                    invoke(table[k]);
        }
        calls += called ? 1 : 0;
    }
    return calls;
}

} // namespace Platform
