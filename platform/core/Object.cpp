/*
 * Gives each object the next id and a liveness record shared with its handles; the destructor
 * clears the record, so handles that outlive the object read as empty.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace Platform {
namespace {
uint64_t g_nextId = 1;
}

Object::Object(std::string name)
    : m_name(std::move(name)), m_id(g_nextId++), m_live(std::make_shared<detail::Liveness>()) {
    m_live->target = this;
}

Object::~Object() { m_live->target = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive() || !Engine::exists()) return;
    Engine::Current().MarkForDestroy(object, delay);
}

} // namespace Platform
