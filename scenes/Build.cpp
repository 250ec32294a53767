/*
 * Wraps the engine's object and component calls that scene code repeats, so that a child, drawn
 * part, trigger or label comes from one call. The helpers that make objects return a pointer to
 * the part the caller is likeliest to adjust next, such as the renderer or the label, and the
 * object itself is reached through it. Nothing is kept between calls.
 */
#include "scenes/Build.h"

#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Brindo::Build {

using Platform::GameObject;
using Platform::Transform;

Transform* Child(Transform* parent, std::string name, const glm::vec3& localPosition) {
    Transform* t = GameObject::Create(std::move(name), parent)->transform();
    t->localPosition(localPosition);
    return t;
}

Platform::MeshRenderer* Part(Transform* parent, std::string name, const Platform::MeshPtr& mesh,
                             const Platform::MaterialPtr& material, const glm::vec3& localPosition,
                             const glm::vec3& localEuler, const glm::vec3& localScale) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    Transform* t = go->transform();
    t->localPosition(localPosition);
    t->localEulerAngles(localEuler);
    t->localScale(localScale);
    // The mesh and the material are passed on as shared pointers, so many parts can show one mesh;
    // a later change to a shared material shows on all of them.
    go->AddComponent<Platform::MeshFilter>()->sharedMesh(mesh);
    auto* renderer = go->AddComponent<Platform::MeshRenderer>();
    renderer->sharedMaterial(material);
    return renderer;
}

Platform::MaterialPtr Lit(std::string name, const Platform::Color& color, float gloss, float specular, float rim) {
    // A new material is made at each call, even for a name used before, so tinting one leaves the
    // others as they are.
    auto material = std::make_shared<Platform::Material>("Lit", std::move(name));
    material->color(color);
    material->SetFloat("_Glossiness", gloss);
    material->SetFloat("_Specular", specular);
    material->SetFloat("_Rim", rim);
    return material;
}

Platform::BoxCollider* TriggerBox(GameObject& object, const glm::vec3& center, const glm::vec3& size) {
    auto* box = object.AddComponent<Platform::BoxCollider>();
    box->isTrigger(true);
    box->center(center);
    box->size(size);
    return box;
}

Platform::SphereCollider* TriggerSphere(GameObject& object, float radius) {
    auto* sphere = object.AddComponent<Platform::SphereCollider>();
    sphere->isTrigger(true);
    sphere->radius(radius);
    return sphere;
}

Platform::TextLabel3D* Label(Transform* parent, std::string name, const glm::vec3& localPosition, const LabelLook& look) {
    // Child sets the position first; the label component then goes on the same object, and the
    // caller gets the label, not its transform.
    auto* label = Child(parent, std::move(name), localPosition)->gameObject()->AddComponent<Platform::TextLabel3D>();
    label->size(look.size);
    label->color(look.color);
    label->outlineColor(look.outlineColor);
    label->outlineWidth(look.outlineWidth);
    label->alignment(Platform::TextAnchor::MiddleCenter);
    return label;
}

Platform::UI::Canvas* ScreenCanvas(std::string name, int sortingOrder) {
    // The object is created with a RectTransform in place of the plain Transform, so interface
    // children can anchor to it.
    auto* canvas = GameObject::Create<Platform::UI::RectTransform>(std::move(name))->AddComponent<Platform::UI::Canvas>();
    canvas->uiScaleMode(Platform::UI::ScaleMode::ScaleWithScreenSize);
    canvas->sortingOrder(sortingOrder);
    canvas->screenMatchMode(Platform::UI::ScreenMatchMode::Expand);
    return canvas;
}

Platform::UI::RectTransform* FillParent(Platform::UI::RectTransform* rect) {
    // With the anchors on opposite corners, the size is the parent's plus sizeDelta. Zero
    // therefore means exactly the parent's size, and it stays so when the parent is resized.
    rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect->sizeDelta(glm::vec2(0.0f));
    rect->anchoredPosition(glm::vec2(0.0f));
    return rect;
}

} // namespace Brindo::Build
