/*
 * Covers what a renderer draws with: materials, textures, the mesh filter and the global sky and
 * fog settings. A renderer starts with a shared material and gets a private copy the first time
 * material() is called, and a filter treats its mesh the same way through mesh(). The tests
 * therefore compare pointers as well as values, to tell a copy from the shared object. Version
 * numbers must rise with each tested edit, so that a user of the data can notice the change.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/RenderSettings.h"

using namespace Platform;

TEST(Material, PropertiesByKindAndNeutralValuesWhenMissing) {
    Material m("Unlit");
    m.SetColor("_Color0", Color::red);
    m.SetFloat("_Glossiness", 0.5f);
    m.SetVector("_Offset", {0.25f, 0.5f, 0, 0});
    auto texture = std::make_shared<Texture>(2, 2, "Stripes");
    m.SetTexture("_MainTex", texture);

    EXPECT_EQ(m.color(), Color::red);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(m.GetVector("_Offset"), glm::vec4(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(m.mainTexture(), texture);
    EXPECT_TRUE(m.HasProperty("_Offset"));
    EXPECT_FALSE(m.HasProperty("_Tiling"));
    // A missing property reads as a harmless value for its kind: white for a colour, zeros for a
    // vector, null for a texture. Callers who must tell missing from set need HasProperty.
    EXPECT_EQ(m.GetColor("_Missing"), Color::white);
    EXPECT_EQ(m.GetVector("_Tiling"), glm::vec4(0));
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);

    const uint64_t before = m.version();
    m.SetVector("_Offset", {1, 0, 0, 0});
    EXPECT_GT(m.version(), before);
}

TEST(Renderer, OwnMaterialIsCopiedOnFirstAccessAndLeavesTheSharedOneAlone) {
    HeadlessApp app;
    auto shared = std::make_shared<Material>("Lit", "Panel");
    shared->color(Color::green);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->sharedMaterial(shared);
    rb->sharedMaterial(shared);

    EXPECT_EQ(ra->sharedMaterial(), shared) << "reading the shared material copies nothing";
    // From here on the renderer's sharedMaterial() returns the copy too, so `shared` has to be
    // held separately to compare against the original.
    const MaterialPtr own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own) << "copied once";
    own->color(Color::red);
    EXPECT_EQ(shared->color(), Color::green);
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::green);
    EXPECT_EQ(ra->sharedMaterial()->color(), Color::red) << "the renderer now draws its copy";
    EXPECT_EQ(own->name(), "Panel (Instance)");

    // Assigning a shared material drops the renderer's own copy, and with it the red colour set
    // above.
    ra->sharedMaterial(shared);
    EXPECT_FALSE(ra->hasOwnMaterial());
    EXPECT_EQ(ra->sharedMaterial()->color(), Color::green);
}

TEST(MeshRenderer, DrawsItsFiltersMeshOnItsObjectsLayer) {
    HeadlessApp app;
    GameObject* go = GameObject::Create("Road");
    go->layer(15);
    go->transform()->position({0, 0, 10});
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->castShadows(false);
    // A renderer holds no mesh itself. It takes the one on its object's filter, so there is
    // nothing to draw until the filter gets one.
    EXPECT_EQ(renderer->drawnMesh(), nullptr);
    filter->sharedMesh(MeshGenerators::Box({2, 2, 2}));
    EXPECT_EQ(renderer->drawnMesh(), filter->sharedMesh().get());
    EXPECT_EQ(renderer->layer(), 15);
    EXPECT_FALSE(renderer->castShadows());
    // Bounds are in world space: the box is built around its own origin and its object stands at z
    // = 10.
    EXPECT_EQ(renderer->bounds().center, glm::vec3(0, 0, 10));
    EXPECT_EQ(renderer->bounds().size(), glm::vec3(2));
    EXPECT_TRUE(renderer->isVisible());
    renderer->enabled(false);
    EXPECT_FALSE(renderer->isVisible());

    // The filter's own mesh is a copy: editing it leaves the generator's mesh alone.
    const MeshPtr shared = filter->sharedMesh();
    filter->mesh()->vertices({});
    // Six faces with four corners each, still there after the copy's vertices were emptied.
    EXPECT_EQ(shared->vertexCount(), 24u);
}

TEST(Texture, PixelsFromTheBottomRowAndSafeOutside) {
    Texture t(4, 2, "Sky");
    EXPECT_EQ(t.pixels().size(), 4u * 2u * 4u);
    const uint64_t v = t.version();
    t.SetPixel(3, 1, Color(1, 0.5f, 0, 1));
    EXPECT_GT(t.version(), v);
    // Four bytes a pixel, rows counted from the bottom: pixel (3, 1) in a texture 4 wide starts at
    // byte (1 * 4 + 3) * 4 = 28.
    EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4 + 0], 255);
    // 0.5 * 255 = 127.5 is rounded up, not cut off. Reading it back gives 128/255, hence the
    // tolerance of one step below.
    EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4 + 1], 128);
    EXPECT_NEAR(t.GetPixel(3, 1).g, 0.5f, 1.0f / 255.0f);
    // Writes outside the texture are ignored and reads outside it return clear, so callers need
    // not clip.
    t.SetPixel(4, 0, Color::red);
    t.SetPixel(-1, 0, Color::red);
    EXPECT_EQ(t.GetPixel(9, 9), Color::clear);
    t.Fill(Color::white);
    EXPECT_EQ(t.GetPixel(0, 0), Color::white);
    // One bad dimension leaves the texture without pixels, so no huge buffer is allocated.
    Texture bad(-3, 100000);
    EXPECT_EQ(bad.width(), 0);
    EXPECT_EQ(bad.pixels().size(), 0u);
}

TEST(RenderSettings, SkyAndFog) {
    // These settings are static and outlive a test. Resetting at both ends keeps this test
    // independent of earlier ones and stops its sky from leaking into later ones.
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::fog());
    auto sky = std::make_shared<Material>("Sky");
    RenderSettings::skybox(sky);
    RenderSettings::fog(true);
    RenderSettings::fogColor(Color::blue);
    // A negative density is raised to 0; otherwise the fog would thin out with distance.
    RenderSettings::fogDensity(-1.0f);
    EXPECT_EQ(RenderSettings::skybox(), sky);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color::blue);
    EXPECT_EQ(RenderSettings::fogDensity(), 0.0f);
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}
