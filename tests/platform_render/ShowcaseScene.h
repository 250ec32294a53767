/*
 * Builds the scene in one call and returns handles to the few parts that are needed afterwards.
 * BuildShowcase first runs Build for the road, cube, sky and sun, then adds cameras, world objects
 * and finally the canvas tree, whose rects are made by UiRect. The preview target is the link
 * between two halves: the second camera renders into it and the raw image displays it. Build
 * resets the shared RenderSettings, so it has to run before the fog is set.
 */
#pragma once
// Everything the renderer draws, in one scene: the road scene seen by a main camera,
// a blob shadow, particles, a 3D label, and an interface with a sprite, outlined text,
// a masked panel and a raw image showing what a second camera draws into a target.
#include "platform/camera/Camera.h"
#include "platform/camera/RenderTarget.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform_render/RenderTestScene.h"

namespace RenderTest {

inline const Platform::Color kPreviewBackground{0.1f, 0.8f, 0.3f};

// The plain pointers refer to objects in the scene and own nothing. They stay null until
// BuildShowcase fills them.
struct Showcase {
    Scene scene;
    Platform::Camera* main = nullptr;
    Platform::RenderTargetPtr preview;
    Platform::UI::RawImage* raw = nullptr;
    Platform::UI::Text* title = nullptr;
};

// Places a centre-pivoted rect relative to one point of its parent, with y pointing up. For
// example, anchor {0, 1}, position {110, -110} and size {140, 140} cover 40 to 180 units from the
// left edge and 40 to 180 down from the top.
inline Platform::UI::RectTransform* UiRect(const char* name, Platform::Transform* parent, glm::vec2 anchor,
                                           glm::vec2 position, glm::vec2 size) {
    using namespace Platform;
    auto* rt = GameObject::Create<UI::RectTransform>(name, parent)->transformAs<UI::RectTransform>();
    // Equal minimum and maximum anchors make sizeDelta the rect's actual size; with spread anchors
    // it would be added to the parent's span.
    rt->SetAnchors(anchor, anchor);
    rt->pivot(glm::vec2(0.5f));
    rt->anchoredPosition(position);
    rt->sizeDelta(size);
    return rt;
}

inline Showcase BuildShowcase() {
    using namespace Platform;
    Showcase s;
    s.scene = Build();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag(Platform::Camera::kMainCameraTag);
    // Same position and 14 degree pitch as View() in the road scene, so both look at the cube from
    // the same place.
    cam->transform()->position({0.0f, 3.0f, 0.0f});
    cam->transform()->eulerAngles({14.0f, 0.0f, 0.0f});
    s.main = cam->AddComponent<Camera>();

    GameObject* shadow = GameObject::Create("Shadow", s.scene.cube->transform());
    // The cube's centre is at y = 0.75 and its size is in the mesh, not in the transform's scale,
    // so this offset lands at y = 0, the top face of the road (-0.1 plus half of 0.2).
    shadow->transform()->localPosition({0.0f, -0.75f, 0.0f});
    shadow->AddComponent<BlobShadow>()->size = {2.6f, 2.6f};

    // Shiny coins and a see-through bonus gate further down the road.
    auto gold = std::make_shared<Material>("Lit", "coin");
    gold->color(Color(1.0f, 0.78f, 0.1f));
    gold->SetFloat("_Specular", 0.9f);
    gold->SetFloat("_Glossiness", 0.7f);
    gold->SetFloat("_Rim", 0.4f);
    gold->SetColor("_EmissionColor", Color(0.15f, 0.1f, 0.0f));
    // The coins share one material, so changing it changes all four. They stand at z = 6, 8.5, 11
    // and 13.5.
    for (int i = 0; i < 4; ++i) {
        GameObject* coinObject = GameObject::Create("Coin");
        coinObject->transform()->position({1.8f, 0.6f, 6.0f + 2.5f * float(i)});
        coinObject->transform()->eulerAngles({90.0f, 0.0f, 30.0f});
        coinObject->AddComponent<MeshFilter>()->sharedMesh(MeshGenerators::Cylinder(0.45f, 0.12f, 32));
        coinObject->AddComponent<MeshRenderer>()->sharedMaterial(gold);
    }
    // The 0.55 alpha needs a blending shader in place of Solid's default "Lit". A centre at 1.5
    // with height 3 stands the gate on the road.
    RenderTest::Solid("Gate", {-1.5f, 1.5f, 16.0f}, {2.8f, 3.0f, 0.1f}, Color(0.2f, 0.9f, 0.3f, 0.55f),
                      "Unlit/Transparent");
    // Set after Build, whose Reset would otherwise discard it. Using the sky's horizon colour lets
    // the far road fade into the sky.
    RenderSettings::fog(true);
    RenderSettings::fogColor(kSkyHorizon);
    RenderSettings::fogDensity(0.02f);

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->position({-1.5f, 1.0f, 10.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main.startColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
    ps->main.startSize = ParticleRange(0.3f, 0.6f);
    ps->main.startSpeed = ParticleRange(1.0f, 2.0f);
    ps->main.startLifetime = ParticleRange(2.0f);
    // With a lifetime of 2, about 80 particles are alive once the system has run that long; none
    // have been emitted over time when the scene is just built.
    ps->emission.rateOverTime = 40.0f;
    ps->material = std::make_shared<Material>("Particles/Additive");

    GameObject* label = GameObject::Create("Label");
    label->transform()->position({0.0f, 2.4f, 8.0f});
    auto* text = label->AddComponent<TextLabel3D>();
    text->text("+25 mph");
    text->size(0.7f);
    text->outlineColor(Color::black);
    text->outlineWidth(0.12f);

    // A preview camera drawing the cube into a target, off to one side.
    s.preview = RenderTarget::Create("Preview", 256, 256);
    GameObject* previewCam = GameObject::Create("Preview Camera");
    previewCam->transform()->position({4.0f, 1.5f, 5.0f});
    previewCam->transform()->LookAt({0.0f, 0.75f, 8.0f});
    auto* pc = previewCam->AddComponent<Camera>();
    pc->targetTexture(s.preview);
    // A flat clear in place of the sky leaves a known colour wherever the preview camera sees no
    // object.
    pc->clearFlags(CameraClearFlags::SolidColor);
    pc->backgroundColor(kPreviewBackground);
    pc->depth(-1.0f);

    GameObject* canvasObject = GameObject::Create<UI::RectTransform>("Canvas");
    canvasObject->AddComponent<UI::Canvas>();
    Transform* root = canvasObject->transform();
    auto* coin = UiRect("Coin", root, {0.0f, 1.0f}, {110.0f, -110.0f}, {140.0f, 140.0f});
    coin->gameObject()->AddComponent<UI::Image>()->sprite(SpriteAtlas::Get("circle"));
    auto* arrow = UiRect("Arrow", root, {0.0f, 1.0f}, {110.0f, -280.0f}, {120.0f, 120.0f});
    arrow->gameObject()->AddComponent<UI::Image>()->sprite(SpriteAtlas::Get("ring"));
    auto* title = UiRect("Title", root, {0.5f, 1.0f}, {60.0f, -110.0f}, {700.0f, 150.0f});
    s.title = title->gameObject()->AddComponent<UI::Text>();
    s.title->text("LEVEL 12");
    s.title->fontSize(110);
    s.title->alignment(TextAnchor::MiddleCenter);
    s.title->outlineColor(Color(0.1f, 0.1f, 0.3f, 1.0f));
    s.title->outlineWidth(8.0f);
    auto* panel = UiRect("Panel", root, {0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 300.0f});
    auto* panelImage = panel->gameObject()->AddComponent<UI::Image>();
    panelImage->sprite(SpriteAtlas::Get("rounded_rect"));
    // Slicing keeps the rounded corners their own size while the middle stretches to 900 by 300.
    panelImage->type(UI::ImageType::Sliced);
    panelImage->color(Color(1.0f, 1.0f, 1.0f, 0.85f));
    panel->gameObject()->AddComponent<UI::RectMask>();
    // Wider than the panel: the mask cuts it.
    auto* bar = UiRect("Bar", panel, {0.5f, 0.5f}, {300.0f, 0.0f}, {900.0f, 80.0f});
    auto* barImage = bar->gameObject()->AddComponent<UI::Image>();
    barImage->sprite(SpriteAtlas::Get("pill"));
    barImage->color(Color(1.0f, 0.45f, 0.1f, 1.0f));
    auto* rawRect = UiRect("Preview", root, {1.0f, 1.0f}, {-170.0f, -420.0f}, {260.0f, 260.0f});
    s.raw = rawRect->gameObject()->AddComponent<UI::RawImage>();
    // The image and the preview camera use the same target, so whatever that camera draws appears
    // here without a copy.
    s.raw->renderTarget(s.preview);
    return s;
}

} // namespace RenderTest
