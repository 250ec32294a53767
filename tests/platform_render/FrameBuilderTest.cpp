// The frame as built for any backend: what is drawn, in which order, in how many calls.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/HeadlessApp.h"
#include "platform/mesh/LODGroup.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/Renderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform_render/RenderTestScene.h"
#include "tests/support/AllocationCounter.h"

using namespace Platform;

namespace {

// Memory from the top of a buffer down: what is made later lies lower. It is never given back,
// so it outlives every handle.
template <class T>
struct TopDown {
    using value_type = T;
    TopDown() = default;
    template <class U>
    TopDown(const TopDown<U>&) {}
    T* allocate(size_t n) {
        top = (top - n * sizeof(T)) & ~size_t(alignof(std::max_align_t) - 1);
        return reinterpret_cast<T*>(buffer + top);
    }
    void deallocate(T*, size_t) {}
    friend bool operator==(const TopDown&, const TopDown&) { return true; }
    alignas(std::max_align_t) static inline std::byte buffer[1 << 16];
    static inline size_t top = sizeof(buffer);
};

class FrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        render = &app.engine().GetModule<RenderSystem>();
        render->SetSurfaceSize(540, 960);
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::SetSize(1080, 1920);
    }
    Camera* MainCamera(uint32_t mask = 0xFFFFFFFFu) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->position({0.0f, 3.0f, 0.0f});
        go->transform()->eulerAngles({14.0f, 0.0f, 0.0f});
        Camera* c = go->AddComponent<Camera>();
        c->cullingMask(LayerMask(mask));
        return c;
    }
    const RenderFrame& Frame() {
        app.Step();
        return render->lastFrame();
    }
    // Mesh renderers the next frame draws.
    int Drawn() {
        Frame();
        return render->stats().meshes;
    }
    static int Count(const RenderFrame& f, DrawKind kind) {
        int n = 0;
        for (const DrawCommand& c : f.commands) n += c.kind == kind;
        return n;
    }

    HeadlessApp app;
    RenderSystem* render = nullptr;
};

TEST_F(FrameBuilderTest, OpaqueFirstThenSkyThenTransparentBackToFront) {
    RenderTest::Build();
    MainCamera();
    RenderTest::Solid("Near glass", {0.0f, 1.0f, 5.0f}, glm::vec3(1.0f), Color(1, 1, 1, 0.5f), "Lit/Transparent");
    RenderTest::Solid("Far glass", {0.0f, 1.0f, 30.0f}, glm::vec3(1.0f), Color(1, 1, 1, 0.5f), "Unlit/Transparent");
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.passes.size(), 1u);
    std::vector<DrawKind> kinds;
    for (const DrawCommand& c : f.commands) kinds.push_back(c.kind);
    // road, two lanes, cube, then the sky, then the two panes.
    ASSERT_EQ(f.commands.size(), 7u);
    EXPECT_EQ(f.commands[4].kind, DrawKind::Sky);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.commands[size_t(i)].blend, Blend::Opaque);
    EXPECT_EQ(f.commands[5].blend, Blend::Alpha);
    EXPECT_FALSE(f.commands[5].depthWrite);
    EXPECT_GT(f.commands[5].distance, f.commands[6].distance); // the far pane first
    EXPECT_EQ(f.commands[6].pipeline, Pipeline::Lit);
    EXPECT_EQ(render->stats().drawCalls, 7);
}

TEST_F(FrameBuilderTest, SeeThroughThingsGoByTheirSortingOrderBeforeTheirDistance) {
    // A near pane under everything, a label over it, a far pane over both.
    MainCamera();
    GameObject* near = RenderTest::Solid("Near glass", {0.0f, 1.0f, 5.0f}, glm::vec3(1.0f), Color(1, 1, 1, 0.5f),
                                         "Lit/Transparent");
    near->GetComponent<Renderer>()->sortingOrder(-2);
    RenderTest::Solid("Far glass", {0.0f, 1.0f, 30.0f}, glm::vec3(1.0f), Color(1, 1, 1, 0.5f), "Unlit/Transparent");
    GameObject* go = GameObject::Create("Label");
    go->transform()->position({0.0f, 1.0f, 10.0f});
    auto* label = go->AddComponent<TextLabel3D>();
    label->text("A");
    label->sortingOrder(-1);
    const RenderFrame& f = Frame();
    std::vector<Pipeline> order;
    for (const DrawCommand& c : f.commands)
        if (c.kind != DrawKind::Sky) order.push_back(c.pipeline);
    EXPECT_EQ(order, (std::vector<Pipeline>{Pipeline::Lit, Pipeline::QuadSdf, Pipeline::Unlit}));
}

TEST_F(FrameBuilderTest, CullingMaskLayersAndFrustumDecideWhatIsDrawn) {
    RenderTest::Scene scene = RenderTest::Build();
    scene.cube->layer(5);
    RenderTest::Solid("Behind", {0.0f, 1.0f, -20.0f}, glm::vec3(1.0f), Color::green);
    RenderTest::Solid("Hidden", {0.0f, 1.0f, 10.0f}, glm::vec3(1.0f), Color::green)->SetActive(false);
    Camera* camera = MainCamera(LayerMask::Everything().Without(5));
    Frame();
    EXPECT_EQ(render->stats().meshes, 3); // road and lanes; the cube's layer is masked
    EXPECT_EQ(render->stats().culled, 1); // the box behind the camera
    camera->cullingMask(LayerMask::Of(5));
    Frame();
    EXPECT_EQ(render->stats().meshes, 1);
    camera->enabled(false);
    EXPECT_EQ(Frame().passes.size(), 0u);
}

TEST_F(FrameBuilderTest, CamerasDrawByDepthWithTargetsFirst) {
    RenderTest::Build();
    Camera* main = MainCamera();
    main->depth(5.0f);
    GameObject* overlay = GameObject::Create("Overlay camera");
    Camera* second = overlay->AddComponent<Camera>();
    second->depth(-3.0f);
    second->clearFlags(CameraClearFlags::Depth);
    GameObject* preview = GameObject::Create("Preview camera");
    Camera* third = preview->AddComponent<Camera>();
    third->depth(10.0f);
    third->targetTexture(RenderTarget::Create("Preview", 128, 64));
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.passes.size(), 3u);
    EXPECT_EQ(f.passes[0].view.source, third);
    EXPECT_EQ(f.passes[0].targetWidth, 128);
    EXPECT_EQ(f.passes[1].view.source, second);
    EXPECT_EQ(f.passes[2].view.source, main);
    EXPECT_EQ(f.passes[2].viewport, glm::ivec4(0, 0, 540, 960));
}

TEST_F(FrameBuilderTest, BatchesStayInsideTheirPass) {
    GameObject* go = GameObject::Create("Label");
    go->transform()->position({0.0f, 3.0f, 10.0f});
    go->AddComponent<TextLabel3D>()->text("+5");
    MainCamera();
    Camera* second = MainCamera();
    second->depth(1.0f);
    second->clearFlags(CameraClearFlags::Depth); // no sky: the label is its first command
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].commandCount, 1u);
    EXPECT_EQ(f.passes[1].commandCount, 1u);
}

TEST_F(FrameBuilderTest, QuadsOfTheSameKindShareOneDrawCall) {
    MainCamera();
    auto material = std::make_shared<Material>("Particles/Additive");
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->position({float(i) - 1.0f, 1.0f, 10.0f + float(i)});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->material = material;
        ps->emission.rateOverTime = 0.0f;
        ps->Emit(10);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("Shadow");
        go->transform()->position({float(i), 0.0f, 8.0f});
        go->AddComponent<BlobShadow>();
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("Label");
        go->transform()->position({0.0f, 2.0f, 30.0f + float(i)});
        std::string text = "x";
        text += std::to_string(i);
        go->AddComponent<TextLabel3D>()->text(text);
    }
    const RenderFrame& f = Frame();
    EXPECT_EQ(Count(f, DrawKind::Quads), 3); // shadows, sparks, labels
    EXPECT_EQ(render->stats().quads, 4 + 30 + 4);
}

TEST_F(FrameBuilderTest, InterfaceBatchesByTextureAndClip) {
    GameObject* canvasObject = GameObject::Create<UI::RectTransform>("Canvas");
    canvasObject->AddComponent<UI::Canvas>();
    Transform* root = canvasObject->transform();
    auto add = [&](const char* sprite, Transform* parent) {
        GameObject* go = GameObject::Create<UI::RectTransform>(sprite, parent);
        go->transformAs<UI::RectTransform>()->sizeDelta({100.0f, 100.0f});
        go->AddComponent<UI::Image>()->sprite(SpriteAtlas::Get(sprite));
        return go;
    };
    for (const char* name : {"circle", "ring", "glow", "sparkle"}) add(name, root); // one atlas: one call
    GameObject* masked = add("rounded_rect", root);
    masked->AddComponent<UI::RectMask>();
    add("circle", masked->transform()); // clipped: a call of its own
    GameObject* label = GameObject::Create<UI::RectTransform>("Text", root);
    label->AddComponent<UI::Text>()->text("Hello");
    add("circle", root); // after the text: the atlas again
    // Confetti on a canvas above: drawn with the interface, in screen pixels, on top.
    GameObject* topObject = GameObject::Create<UI::RectTransform>("Top canvas");
    topObject->AddComponent<UI::Canvas>()->sortingOrder(5);
    GameObject* confetti = GameObject::Create<UI::RectTransform>("Confetti", topObject->transform());
    auto* ps = confetti->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 0.0f;
    ps->Emit(12);
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_TRUE(f.passes[0].overlay);
    std::vector<Pipeline> pipelines;
    for (const DrawCommand& c : f.commands) pipelines.push_back(c.pipeline);
    EXPECT_EQ(pipelines, (std::vector<Pipeline>{Pipeline::Quad, Pipeline::Quad, Pipeline::QuadSdf, Pipeline::Quad,
                                                Pipeline::Quad}));
    EXPECT_TRUE(f.commands[1].scissor);
    EXPECT_FALSE(f.commands[0].scissor);
    const DrawCommand& particles = f.commands.back();
    EXPECT_EQ(particles.quadCount, 12u);
    EXPECT_FALSE(particles.depthTest);
    EXPECT_FALSE(particles.scissor);
}

TEST_F(FrameBuilderTest, OpaqueDrawsGoByMaterialThenMeshInCreationOrderWhereverTheyLive) {
    MainCamera();
    // Made in the order 0, 1, 2 at falling addresses, so an order by address is the reverse.
    std::vector<MaterialPtr> materials;
    std::vector<MeshPtr> meshes;
    for (int i = 0; i < 3; ++i) {
        materials.push_back(std::allocate_shared<Material>(TopDown<Material>(), "Lit"));
        meshes.push_back(std::allocate_shared<Mesh>(TopDown<Mesh>()));
        *meshes.back() = *MeshGenerators::Box(glm::vec3(0.5f)); // assignment keeps the id
    }
    ASSERT_GT(materials[0].get(), materials[2].get());
    ASSERT_GT(meshes[0].get(), meshes[2].get());
    // (material, mesh) of each object, in scene order.
    const std::vector<std::pair<int, int>> objects = {{2, 1}, {0, 2}, {1, 1}, {0, 0}, {2, 0}, {1, 2}};
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->position({float(i) - 2.5f, 1.0f, 12.0f});
        go->AddComponent<MeshFilter>()->sharedMesh(meshes[size_t(objects[i].second)]);
        go->AddComponent<MeshRenderer>()->sharedMaterial(materials[size_t(objects[i].first)]);
    }
    const RenderFrame& f = Frame();
    std::vector<std::pair<int, int>> drawn;
    for (const DrawCommand& c : f.commands) {
        const int object = int(std::lround(f.instances[c.firstInstance][3].x + 2.5f));
        drawn.push_back(objects[size_t(object)]);
    }
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
}

TEST_F(FrameBuilderTest, SteadyFramesAllocateNothing) {
    RenderTest::Build();
    MainCamera();
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->position({0.0f, 1.0f, 10.0f});
    sparks->AddComponent<ParticleSystem>()->emission.rateOverTime = 30.0f;
    GameObject* label = GameObject::Create("Label");
    label->transform()->position({0.0f, 2.0f, 10.0f});
    label->AddComponent<TextLabel3D>()->text("+5");
    GameObject* canvasObject = GameObject::Create<UI::RectTransform>("Canvas");
    canvasObject->AddComponent<UI::Canvas>();
    GameObject* icon = GameObject::Create<UI::RectTransform>("Coin", canvasObject->transform());
    icon->AddComponent<UI::Image>()->sprite(SpriteAtlas::Get("circle"));
    app.Step(400); // particles reach their steady count, storage grows to fit
    RenderSystem& r = *render;
    EXPECT_EQ(TestSupport::AllocationsDuring([&] {
                  for (int i = 0; i < 10; ++i) r.RenderFrameNow();
              }),
              0u);
    EXPECT_GT(r.stats().drawCalls, 5);
}

} // namespace

TEST(FrameBuilderLabels, ALabelFacingTheCameraReadsLeftToRightFromEverySideAndGoesUnderHigherOrders) {
    // The camera at the origin looks along +z; labels stand 10 ahead, turned every way.
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        HeadlessApp app;
        Screen::SetSize(540, 960);
        RenderSystem& render = app.engine().GetModule<RenderSystem>();
        render.SetSurfaceSize(540, 960);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* go = GameObject::Create("Speed");
        go->transform()->position({0.0f, 0.0f, 10.0f});
        go->transform()->eulerAngles({0.0f, yaw, 0.0f});
        auto* speed = go->AddComponent<TextLabel3D>();
        speed->text("AB");
        speed->faceCamera(true);
        speed->sortingOrder(-1);
        GameObject* gate = GameObject::Create("Gate"); // farther, yet drawn over the speed
        gate->transform()->position({0.0f, 0.0f, 20.0f});
        gate->AddComponent<TextLabel3D>()->text("C");
        app.Step();
        const RenderFrame& f = render.lastFrame();
        ASSERT_EQ(f.quadCount(), 3u);
        const glm::mat4& vp = f.passes[0].viewProjection;
        auto screenX = [&](size_t quad) {
            glm::vec4 c = vp * glm::vec4(f.quads[quad * 4].position, 1.0f);
            return c.x / c.w;
        };
        EXPECT_LT(screenX(0), screenX(1)) << "\"A\" left of \"B\"";
        const glm::vec3 corner = f.quads[0].position, across = f.quads[1].position;
        EXPECT_NEAR(corner.z, 10.0f, 1e-3f) << "upright, facing the camera";
        EXPECT_NEAR(across.z, 10.0f, 1e-3f);
        EXPECT_NEAR(f.quads[8].position.z, 20.0f, 1e-3f) << "the gate's label drawn last";
    }
}

TEST(FrameBuilderLabels, ALabelIsDrawnShrunkToKeepWithinItsWidthAndItsShareOfTheView) {
    // The camera at the origin looks along +z (60 degrees high, 540 x 960): at depth d the view
    // is 2 d tan 30 high and 0.5625 of that wide.
    struct Case {
        const char* what;
        float depth, maxWidth;
        glm::vec2 share;
        float width, height; // drawn, as a share of the label's own size
    };
    HeadlessApp app;
    Screen::SetSize(540, 960);
    RenderSystem& render = app.engine().GetModule<RenderSystem>();
    render.SetSurfaceSize(540, 960);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<TextLabel3D>();
    label->text("+10 mph");
    const float ownWidth = label->width(), ownHeight = label->height();
    const float viewHigh = 2.0f * std::tan(glm::radians(30.0f)), viewWide = viewHigh * 540.0f / 960.0f;
    const Case cases[] = {
        {"no bounds", 3.0f, 0.0f, {0.0f, 0.0f}, 1.0f, 1.0f},
        {"its own width", 3.0f, 0.5f * ownWidth, {0.0f, 0.0f}, 0.5f, 0.5f},
        {"wider than allowed is fine when narrower", 3.0f, 2.0f * ownWidth, {0.0f, 0.0f}, 1.0f, 1.0f},
        {"near: a share of the view's height", 1.0f, 0.0f, {0.0f, 0.1f}, 0.1f * viewHigh / ownHeight,
         0.1f * viewHigh / ownHeight},
        {"near: a share of the view's width", 1.0f, 0.0f, {0.2f, 0.0f}, 0.2f * viewWide / ownWidth,
         0.2f * viewWide / ownWidth},
        {"far: its own size", 100.0f, 0.0f, {0.2f, 0.1f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        go->transform()->position({0.0f, 0.0f, c.depth});
        label->maxWidth(c.maxWidth);
        label->maxViewShare(c.share);
        app.Step();
        const RenderFrame& f = render.lastFrame();
        ASSERT_GT(f.quadCount(), 0u);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const QuadVertex& v : f.quads) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
        const glm::vec4 own = label->localBounds();
        EXPECT_NEAR((hi.x - lo.x) / (own.z - own.x), c.width, 1e-3f);
        EXPECT_NEAR((hi.y - lo.y) / (own.w - own.y), c.height, 1e-3f);
        EXPECT_NEAR(0.5f * (lo.x + hi.x), 0.5f * (own.x + own.z) * (hi.x - lo.x) / (own.z - own.x), 1e-3f)
            << "shrunk about its anchor";
    }
    Screen::SetSize(1080, 1920);
}

namespace {

// Boxes of one mesh and one material along the road, `spacing` apart from `first` ahead.
std::vector<GameObject*> Row(int count, float first, float spacing, const MeshPtr& mesh, const MaterialPtr& material) {
    std::vector<GameObject*> row;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Post");
        go->transform()->position({1.0f, 1.0f, first + spacing * float(i)});
        go->AddComponent<MeshFilter>()->sharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->sharedMaterial(material);
        row.push_back(go);
    }
    return row;
}

} // namespace

TEST_F(FrameBuilderTest, RepeatedMeshesAreOneDrawOfTheirInstancesInTheirOrder) {
    MainCamera();
    const MeshPtr post = MeshGenerators::Box(glm::vec3(0.2f, 2.0f, 0.2f));
    auto white = std::make_shared<Material>("Lit", "White");
    auto gold = std::make_shared<Material>("Lit", "Gold");
    Row(5, 40.0f, -6.0f, post, white); // made far to near
    Row(2, 12.0f, 3.0f, post, gold);
    const RenderFrame& f = Frame();
    ASSERT_EQ(Count(f, DrawKind::Mesh), 2);
    std::vector<uint32_t> instances;
    for (const DrawCommand& c : f.commands)
        if (c.kind == DrawKind::Mesh) instances.push_back(c.instanceCount);
    EXPECT_EQ(instances, (std::vector<uint32_t>{5, 2}));
    const DrawCommand& whites = f.commands[0];
    std::vector<float> depths;
    for (uint32_t i = 0; i < whites.instanceCount; ++i) depths.push_back(f.instances[whites.firstInstance + i][3].z);
    EXPECT_EQ(depths, (std::vector<float>{16.0f, 22.0f, 28.0f, 34.0f, 40.0f})) << "front to back, as drawn one by one";
    EXPECT_EQ(render->stats().meshes, 7);
    EXPECT_EQ(render->stats().triangles, 7 * int(post->triangleCount()));
}

// The fog hides everything past its end: nothing there is drawn, and the far plane comes in
// to it unless something drawn reaches further.
TEST_F(FrameBuilderTest, NothingPastTheFogsEndIsDrawn) {
    RenderSettings::Reset();
    RenderSettings::fog(true);
    RenderSettings::fogDensity(0.05f);
    const float end = RenderSettings::fogEnd();
    ASSERT_NEAR(end, std::log(1024.0f) / 0.05f, 0.01f);
    MainCamera();
    const MeshPtr box = MeshGenerators::Box(glm::vec3(1.0f));
    auto material = std::make_shared<Material>("Lit", "Box");
    Row(1, 0.8f * end, 0.0f, box, material);
    Row(1, 1.1f * end, 0.0f, box, material);
    const RenderFrame& f = Frame();
    ASSERT_EQ(Count(f, DrawKind::Mesh), 1);
    EXPECT_EQ(f.commands[0].instanceCount, 1u);
    // The far plane at the fog's end: before it is inside the clip volume, past it outside.
    const auto depth = [&](float z) {
        const glm::vec4 clip = f.passes[0].viewProjection * glm::vec4(1.0f, 1.0f, z, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_LT(depth(0.9f * end), 1.0f);
    EXPECT_GT(depth(1.1f * end), 1.0f);
    RenderSettings::fog(false);
    EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 1) << "without fog, both boxes are one draw";
    EXPECT_EQ(render->lastFrame().commands[0].instanceCount, 2u);
}

// What is far is passed over until it comes near, in the frame it does: by the camera
// moving, by a cut, or by the far thing itself changing.
TEST_F(FrameBuilderTest, AFarPartOfTheSceneIsDrawnAgainTheFrameItComesNear) {
    RenderSettings::Reset();
    RenderSettings::fog(true);
    RenderSettings::fogDensity(0.05f); // the fog ends at about 139
    Camera* camera = MainCamera();
    const MeshPtr box = MeshGenerators::Box(glm::vec3(1.0f));
    auto material = std::make_shared<Material>("Lit", "Box");
    GameObject* group = GameObject::Create("Far group");
    for (GameObject* go : Row(3, 400.0f, 2.0f, box, material)) go->transform()->SetParent(group->transform());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 0);
    // A cut: the camera is next to it at once.
    camera->transform()->position({0.0f, 3.0f, 380.0f});
    EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 1);
    camera->transform()->position({0.0f, 3.0f, 0.0f});
    for (int i = 0; i < 5; ++i) Frame();
    // The group itself comes near.
    group->transform()->position({0.0f, 0.0f, -380.0f});
    EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 1);
    // Something in a far part comes near.
    group->transform()->position({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) Frame();
    group->transform()->GetChild(1)->localPosition({1.0f, 1.0f, 20.0f});
    EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 1);
    // A far part gets something new to draw, near.
    group->transform()->GetChild(1)->localPosition({1.0f, 1.0f, 402.0f});
    for (int i = 0; i < 5; ++i) Frame();
    Row(1, 15.0f, 0.0f, box, material)[0]->transform()->SetParent(group->transform());
    EXPECT_EQ(Count(Frame(), DrawKind::Mesh), 1);
    // A far thing's mesh grows where it is until it reaches near.
    GameObject* far = Row(1, 400.0f, 0.0f, MeshGenerators::Box(glm::vec3(1.0f)), material)[0];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Drawn(), 1);
    const MeshPtr& grown = far->GetComponent<MeshFilter>()->sharedMesh();
    grown->vertices({{0.0f, 0.0f, -390.0f}, {1.0f, 0.0f, -390.0f}, {0.0f, 1.0f, 0.0f}});
    grown->triangles({0, 1, 2});
    EXPECT_EQ(Drawn(), 2);
}

// What is destroyed is drawn no more from the frame it was destroyed in, kept lists or not.
TEST_F(FrameBuilderTest, WhatIsDestroyedIsDrawnNoMore) {
    MainCamera();
    const MeshPtr box = MeshGenerators::Box(glm::vec3(1.0f));
    auto material = std::make_shared<Material>("Lit", "Box");
    const std::vector<GameObject*> row = Row(3, 10.0f, 3.0f, box, material);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Drawn(), 3);
    Object::Destroy(row[0]->GetComponent<MeshRenderer>());
    EXPECT_EQ(Drawn(), 2);
    Object::Destroy(row[1]);
    Drawn();
    EXPECT_EQ(Drawn(), 1);
    row[2]->GetComponent<MeshRenderer>()->enabled(false);
    EXPECT_EQ(Drawn(), 0);
}

// A particle system nothing of which could be seen holds still, left out of the frame's
// updates; the others, those on the interface and those with a stop action run.
TEST_F(FrameBuilderTest, ParticlesOutOfSightSleep) {
    RenderSettings::Reset();
    RenderSettings::fog(true); // it ends at about 693
    Camera* camera = MainCamera();
    auto system = [](const char* name, const glm::vec3& at, Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create<UI::RectTransform>(name, parent) : GameObject::Create(name);
        go->transform()->position(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSize = {0.1f, 0.1f};
        ps->emission.rateOverTime = 20.0f;
        return ps;
    };
    ParticleSystem* near = system("Near", {0.0f, 1.0f, 10.0f});
    ParticleSystem* tiny = system("Tiny far away", {0.0f, 1.0f, 300.0f}); // a tenth of a unit: under half a pixel
    ParticleSystem* fogged = system("Past the fog", {0.0f, 1.0f, 800.0f});
    ParticleSystem* destroyed = system("Destroyed when done", {0.0f, 1.0f, 800.0f});
    destroyed->main.stopAction = ParticleStopAction::Destroy;
    GameObject* canvas = GameObject::Create<UI::RectTransform>("Canvas");
    canvas->AddComponent<UI::Canvas>();
    ParticleSystem* confetti = system("Confetti", {100.0f, 100.0f, 0.0f}, canvas->transform());
    app.Step(30);
    EXPECT_GT(near->time(), 0.4f);
    EXPECT_GT(confetti->time(), 0.4f);
    EXPECT_GT(destroyed->time(), 0.4f);
    EXPECT_LT(tiny->time(), 0.05f);
    EXPECT_LT(fogged->time(), 0.05f);
    EXPECT_EQ(fogged->particleCount(), 0u);
    const size_t updated = app.engine().behavioursIn(FrameHook::Update);
    // Played, it is back in the updates (and still holds still while out of sight).
    fogged->Play();
    app.Step();
    EXPECT_EQ(app.engine().behavioursIn(FrameHook::Update), updated + 1);
    app.Step();
    EXPECT_EQ(app.engine().behavioursIn(FrameHook::Update), updated);
    EXPECT_LT(fogged->time(), 0.05f);
    // Come near, and it runs.
    camera->transform()->position({0.0f, 3.0f, 790.0f});
    app.Step(30);
    EXPECT_GT(fogged->time(), 0.4f);
    EXPECT_EQ(app.engine().behavioursIn(FrameHook::Update), updated) << "the one that was near sleeps now";
    // Without a renderer looking, everything runs.
    render->enabled = false;
    const float before = tiny->time();
    app.Step(10);
    EXPECT_GT(tiny->time(), before);
    EXPECT_EQ(app.engine().behavioursIn(FrameHook::Update), updated + 2);
}

namespace {

// A part of a LOD group's object, with its own mesh.
MeshRenderer* Part(GameObject* parent, const MeshPtr& mesh, const MaterialPtr& material) {
    GameObject* go = GameObject::Create("Part", parent->transform());
    go->AddComponent<MeshFilter>()->sharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterial(material);
    return r;
}

} // namespace

// The camera looks straight down the road from (0, 1, 0), its field of view 60 degrees: a group
// one unit in size stands share = 1 / (2 tan 30 * depth) of the view's height.
TEST_F(FrameBuilderTest, ALodGroupDrawsTheLevelItsShareOfTheViewAsksForAndNothingBelowTheLast) {
    Camera* camera = MainCamera();
    camera->transform()->position({0.0f, 1.0f, 0.0f});
    camera->transform()->eulerAngles({0.0f, 0.0f, 0.0f});
    auto material = std::make_shared<Material>("Lit", "Gold");
    const MeshPtr fine = MeshGenerators::Sphere(0.5f, 24, 16), coarse = MeshGenerators::Sphere(0.5f, 8, 6),
                  coarsest = MeshGenerators::Box(), always = MeshGenerators::Box(glm::vec3(0.1f));
    GameObject* coin = GameObject::Create("Coin");
    auto* group = coin->AddComponent<LODGroup>();
    group->size(1.0f);
    // Out of order: the last share is above the one before it, which is raised to it.
    group->SetLODs({{0.1f, {Part(coin, fine, material)}}, {0.03f, {Part(coin, coarse, material)}},
                    {0.01f, {Part(coin, coarsest, material)}}, {0.02f, {}}});
    Part(coin, always, material); // in no level: always drawn
    const float unitShare = 1.0f / (2.0f * std::tan(glm::radians(30.0f)));
    auto drawn = [&](float depth) {
        coin->transform()->position({0.0f, 1.0f, depth});
        std::vector<const Mesh*> meshes;
        for (const DrawCommand& c : Frame().commands)
            if (c.kind == DrawKind::Mesh && c.mesh != always) meshes.push_back(c.mesh.get());
        return meshes;
    };
    const struct {
        float share;
        const Mesh* shown; // null: nothing
    } cases[] = {{1.0f, fine.get()},      {0.101f, fine.get()},  {0.099f, coarse.get()}, {0.031f, coarse.get()},
                 {0.029f, coarsest.get()}, {0.0201f, coarsest.get()}, {0.0199f, nullptr}, {0.001f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        const auto meshes = drawn(unitShare / c.share);
        EXPECT_EQ(meshes, c.shown ? std::vector<const Mesh*>{c.shown} : std::vector<const Mesh*>{});
        EXPECT_EQ(render->stats().meshes, c.shown ? 2 : 1);
    }
    // Half the size looks as far away again; behind the eye, the finest (and culled by the frustum).
    coin->transform()->localScale(glm::vec3(0.5f));
    EXPECT_EQ(drawn(unitShare / 0.15f), std::vector<const Mesh*>{coarse.get()});
    coin->transform()->localScale(glm::vec3(1.0f));
    // A disabled group draws every level.
    group->enabled(false);
    EXPECT_EQ(drawn(unitShare / 0.05f).size(), 3u);
    group->enabled(true);
    EXPECT_EQ(drawn(unitShare / 0.05f), std::vector<const Mesh*>{coarse.get()});
}

// See-through quads join a batch of their kind from further back when nothing drawn between
// shares a pixel with them; where something does, they keep their place.
TEST_F(FrameBuilderTest, SeeThroughQuadsJoinAnEarlierBatchOnlyPastWhatTheyCannotOverlap) {
    Camera* camera = MainCamera();
    camera->transform()->position({0.0f, 1.0f, 0.0f});
    camera->transform()->eulerAngles({0.0f, 0.0f, 0.0f});
    auto sparks = [](float z) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->position({0.0f, 1.0f, z});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = {0.0f, 0.0f};
        ps->main.startSize = {0.2f, 0.2f};
        ps->shape.radius = 0.1f;
        ps->emission.rateOverTime = 0.0f;
        ps->Emit(5);
        return go;
    };
    sparks(30.0f);
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<TextLabel3D>()->text("8");
    sparks(10.0f);
    struct Batch {
        Pipeline pipeline;
        uint32_t quads;
        bool operator==(const Batch&) const = default;
    };
    auto batches = [&](const glm::vec3& labelAt) {
        label->transform()->position(labelAt);
        const RenderFrame& f = Frame();
        std::vector<Batch> out;
        for (const DrawCommand& c : f.commands)
            if (c.kind == DrawKind::Quads) out.push_back({c.pipeline, c.quadCount});
        return out;
    };
    // In front of the far sparks and behind the near ones, all in one line of sight.
    EXPECT_EQ(batches({0.0f, 1.0f, 20.0f}),
              (std::vector<Batch>{{Pipeline::Quad, 5}, {Pipeline::QuadSdf, 1}, {Pipeline::Quad, 5}}));
    // Off to the side: the sparks are one batch, far ones first, before the label.
    EXPECT_EQ(batches({5.0f, 1.0f, 20.0f}), (std::vector<Batch>{{Pipeline::Quad, 10}, {Pipeline::QuadSdf, 1}}));
    const RenderFrame& f = render->lastFrame();
    const DrawCommand& both = *std::find_if(f.commands.begin(), f.commands.end(),
                                            [](const DrawCommand& c) { return c.kind == DrawKind::Quads; });
    EXPECT_NEAR(f.quads[both.firstQuad * 4].position.z, 30.0f, 0.5f);
    EXPECT_NEAR(f.quads[(both.firstQuad + 9) * 4].position.z, 10.0f, 0.5f);
}
