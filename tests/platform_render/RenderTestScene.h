#pragma once
// A small scene for render tests: a grey road with white lane lines running along +z,
// a red cube on it, a blue-to-pale sky, a sun, and a camera behind and above.
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/RenderSettings.h"
#include "platform/render/Light.h"
#include "platform/render/RenderView.h"

namespace RenderTest {

inline const Platform::Color kSkyTop{0.20f, 0.45f, 0.95f};
inline const Platform::Color kSkyHorizon{0.80f, 0.90f, 1.00f};
inline const Platform::Color kRoad{0.45f, 0.47f, 0.52f};
inline const Platform::Color kCube{0.95f, 0.15f, 0.12f};

inline Platform::GameObject* Solid(const char* name, const glm::vec3& position, const glm::vec3& size,
                                   const Platform::Color& color, const char* shader = "Lit") {
    using namespace Platform;
    GameObject* go = GameObject::Create(name);
    go->transform()->position(position);
    go->AddComponent<MeshFilter>()->sharedMesh(MeshGenerators::Box(size));
    auto material = std::make_shared<Material>(shader, name);
    material->color(color);
    go->AddComponent<MeshRenderer>()->sharedMaterial(material);
    return go;
}

inline Platform::MaterialPtr SkyMaterial() {
    auto sky = std::make_shared<Platform::Material>("Sky", "sky");
    sky->SetColor("_Color0", kSkyTop);
    sky->SetColor("_Color1", kSkyHorizon);
    return sky;
}

struct Scene {
    Platform::GameObject* road = nullptr;
    Platform::GameObject* cube = nullptr;
};

inline Scene Build() {
    using namespace Platform;
    Scene s;
    s.road = Solid("Road", {0.0f, -0.1f, 40.0f}, {6.0f, 0.2f, 100.0f}, kRoad);
    for (float x : {-1.0f, 1.0f}) Solid("Lane", {x, 0.005f, 40.0f}, {0.12f, 0.01f, 100.0f}, Color::white);
    s.cube = Solid("Cube", {0.0f, 0.75f, 8.0f}, glm::vec3(1.5f), kCube);
    RenderSettings::Reset();
    RenderSettings::skybox(SkyMaterial());
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->eulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();
    return s;
}

// Behind the start of the road, looking ahead and a little down.
inline Platform::RenderView View(float aspect) {
    const glm::quat pitch = glm::angleAxis(glm::radians(14.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return Platform::RenderView::Perspective(glm::vec3(0.0f, 3.0f, 0.0f), pitch, 60.0f, aspect);
}

} // namespace RenderTest
