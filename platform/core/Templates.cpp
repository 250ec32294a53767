/*
 * Maps names to builder functions and makes object trees from them. Instantiate creates a root,
 * lets the builder fill it and attaches it to the parent, all between the engine's BeginHold and
 * EndHold.
 */
#include "platform/core/Templates.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {
// The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}
} // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("No template named '" + std::string(name) + "'");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginHold();
    GameObject* root = GameObject::Create(std::string(name), nullptr);
    detail::Guard("Building template", std::string(name), [&] { it->second(*root); });
    // Passing false keeps the local pose from the builder, which now counts relative to the
    // parent.
    if (parent) root->transform()->SetParent(parent, false);
    engine.EndHold();
    return root;
}

GameObject* Templates::Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    GameObject* root = Instantiate(name, parent);
    // The pose is in world space and set once the parent is known, replacing the builder's root
    // position and rotation.
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

} // namespace Platform
