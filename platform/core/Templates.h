#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

class GameObject;
class Transform;

// Prefabs: builder functions registered by name. A builder fills the root it is given;
// the tree activates (Awake, OnEnable) once the builder has returned.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    // A fresh copy under `parent` (the scene's root when nullptr); nullptr with an error
    // logged when no template has this name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);
};

} // namespace Platform
