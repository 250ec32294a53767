#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/Mesh.h"

namespace Platform {
class BoxCollider;
class GameObject;
class MeshRenderer;
class SphereCollider;
class TextLabel3D;
class Transform;
namespace UI {
class Canvas;
class RectTransform;
} // namespace UI
} // namespace Platform

// The pieces every scene and template is built from: child objects, drawn parts, lit
// materials, trigger volumes, labels and screen canvases.
namespace Brindo::Build {

// Orders among the world's see-through things, whatever their distances: the gates' panels,
// then the rider's speed over them, then the rest (the gates' labels over the speed).
inline constexpr int kPanelDrawOrder = -2;
inline constexpr int kSpeedDrawOrder = -1;

// A child of `parent` at a local position.
Platform::Transform* Child(Platform::Transform* parent, std::string name, const glm::vec3& localPosition = {});

// A drawn part: a child showing `mesh` with the shared `material`, placed in the parent's
// frame (position, Euler angles in degrees, scale).
Platform::MeshRenderer* Part(Platform::Transform* parent, std::string name, const Platform::MeshPtr& mesh,
                             const Platform::MaterialPtr& material, const glm::vec3& localPosition = {},
                             const glm::vec3& localEuler = {}, const glm::vec3& localScale = glm::vec3(1.0f));

// A new lit material: `gloss` narrows the highlight, `specular` scales it, `rim` lights the
// edges that face away from the camera.
Platform::MaterialPtr Lit(std::string name, const Platform::Color& color, float gloss, float specular, float rim = 0.0f);

// Trigger volumes on `object`.
Platform::BoxCollider* TriggerBox(Platform::GameObject& object, const glm::vec3& center = {},
                                  const glm::vec3& size = glm::vec3(1.0f));
Platform::SphereCollider* TriggerSphere(Platform::GameObject& object, float radius);

// How a 3D label reads: its height, colour and outline.
struct LabelLook {
    float size = 1.0f;
    Platform::Color color = Platform::Color::white;
    Platform::Color outlineColor = Platform::Color::black;
    float outlineWidth = 0.0f;
};
// A child showing a 3D label (centred) at a local position.
Platform::TextLabel3D* Label(Platform::Transform* parent, std::string name, const glm::vec3& localPosition,
                             const LabelLook& look);

// A root canvas scaled with the screen, drawn in `sortingOrder`: the whole reference
// resolution shows on any screen, the canvas growing the other way (a tall phone's
// interface is taller, a wide window's wider).
Platform::UI::Canvas* ScreenCanvas(std::string name, int sortingOrder = 0);
// Stretches `rect` over its whole parent.
Platform::UI::RectTransform* FillParent(Platform::UI::RectTransform* rect);

} // namespace Brindo::Build
