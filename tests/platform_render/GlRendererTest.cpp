#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/HeadlessApp.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/BuiltinTextures.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shaders.h"
#include "platform/window/Screenshot.h"
#include "tests/platform_render/GlTestContext.h"
#include "tests/platform_render/RenderTestScene.h"
#include "tests/platform_render/ShowcaseScene.h"
#include "platform/camera/Screen.h"

using namespace Platform;

namespace {

struct Pixel {
    int r, g, b, a;
};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = RenderTest::GlWindow();
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context here";
        size = window->drawableSize();
        app = std::make_unique<HeadlessApp>();
        auto gl = std::make_unique<GlRenderer>();
        std::string error;
        ASSERT_TRUE(gl->Initialize(error)) << error;
        render = &app->engine().GetModule<RenderSystem>();
        render->SetBackend(std::move(gl));
        render->SetSurfaceSize(size.x, size.y);
        Screen::SetSize(size.x, size.y);
    }
    void TearDown() override {
        app.reset();
        RenderSettings::Reset();
        Screen::SetSize(1080, 1920);
    }

    void UseView(const RenderView& view) {
        render->SetViewSource([view](const FrameBuilder::Scene&, glm::ivec2, std::vector<RenderView>& out) {
            out.push_back(view);
        });
    }
    void Draw() {
        app->Step(1);
        ASSERT_TRUE(Screenshot::ReadPixels(size.x, size.y, pixels));
    }
    // (x, y) from the bottom left, as fractions of the screen.
    Pixel At(float fx, float fy) const {
        const int x = std::min(size.x - 1, int(fx * size.x)), y = std::min(size.y - 1, int(fy * size.y));
        const uint8_t* p = &pixels[(size_t(y) * size.x + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Mean colour of the rows between two heights (fractions from the bottom).
    glm::vec3 Band(float from, float to) const {
        glm::dvec3 sum(0.0);
        int n = 0;
        for (int y = int(from * size.y); y < int(to * size.y); ++y)
            for (int x = 0; x < size.x; x += 3, ++n) {
                const uint8_t* p = &pixels[(size_t(y) * size.x + x) * 4];
                sum += glm::dvec3(p[0], p[1], p[2]);
            }
        return n ? glm::vec3(sum / double(n)) : glm::vec3(0.0f);
    }
    void Save(const char* name) const {
        std::string error;
        Screenshot::WritePng(testing::TempDir() + name, size.x, size.y, pixels, error);
    }

    Window* window = nullptr;
    glm::ivec2 size{0};
    std::unique_ptr<HeadlessApp> app;
    RenderSystem* render = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, RoadCubeAndSkyLandWhereTheyShould) {
    RenderTest::Build();
    UseView(RenderTest::View(float(size.x) / size.y));
    Draw();
    Save("render_scene.png");
    const glm::vec3 sky = Band(0.92f, 1.0f); // blue, with a few white clouds
    EXPECT_GT(sky.b, sky.r + 30) << "blue sky at the top";
    const Pixel cube = At(0.5f, 0.45f);
    EXPECT_GT(cube.r, 120);
    EXPECT_LT(cube.g, 90);
    const Pixel road = At(0.25f, 0.08f);
    EXPECT_NEAR(road.r, road.b, 40) << "grey road at the bottom";
    EXPECT_LT(road.r, 200);
    EXPECT_GE(render->stats().drawCalls, 4); // road, two lanes, cube, sky
}

// Whatever the quality, the picture covers the screen as at full quality: a smaller one is
// scaled up to it, a multisampled one resolved onto it.
TEST_F(GlRendererTest, EveryQualityStepDrawsTheSamePlaces) {
    RenderTest::Build();
    UseView(RenderTest::View(float(size.x) / size.y));
    Draw();
    const glm::vec3 fullSky = Band(0.92f, 1.0f), fullMiddle = Band(0.4f, 0.5f), fullRoad = Band(0.0f, 0.15f);
    for (int step = RenderQuality::kFull + 1; step <= RenderQuality::kLowest; ++step) {
        render->quality(RenderQuality::Step(step));
        Draw();
        for (const auto& [band, full] : {std::pair{Band(0.92f, 1.0f), fullSky}, std::pair{Band(0.4f, 0.5f), fullMiddle},
                                         std::pair{Band(0.0f, 0.15f), fullRoad}})
            EXPECT_LT(glm::length(band - full), 12.0f) << "step " << step;
        EXPECT_GT(At(0.5f, 0.45f).r, 120) << "the cube at step " << step;
    }
}

// Boxes of one mesh and one material are one draw, each where its object is.
TEST_F(GlRendererTest, InstancesLandWhereTheirObjectsAre) {
    RenderSettings::skybox(RenderTest::SkyMaterial());
    const MeshPtr box = MeshGenerators::Box(glm::vec3(1.0f));
    auto red = std::make_shared<Material>("Unlit", "Red");
    red->color(RenderTest::kCube);
    const float xs[] = {-2.0f, 0.0f, 2.0f};
    for (float x : xs) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->position({x, 0.0f, 8.0f});
        go->transform()->localScale({1.0f, 1.0f + x * 0.25f, 1.0f}); // each its own size
        go->AddComponent<MeshFilter>()->sharedMesh(box);
        go->AddComponent<MeshRenderer>()->sharedMaterial(red);
    }
    UseView(RenderView::Perspective(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 60.0f, float(size.x) / size.y));
    Draw();
    EXPECT_EQ(render->stats().drawCalls, 2); // the boxes, the sky
    const float half = std::tan(glm::radians(30.0f)) * 8.0f * float(size.x) / float(size.y);
    for (float x : xs) {
        const Pixel p = At(0.5f + 0.5f * x / half, 0.5f);
        EXPECT_GT(p.r, 180) << x;
        EXPECT_LT(p.g, 80) << x;
    }
    // Between them, the sky; above the small one (the left), the sky, beside the tall one's top.
    EXPECT_GT(At(0.5f + 0.5f * 1.0f / half, 0.5f).b, 150);
    const float top = 0.5f + 0.5f * 0.7f / (std::tan(glm::radians(30.0f)) * 8.0f);
    EXPECT_GT(At(0.5f - 0.5f * 2.0f / half, top).b, 150);
    EXPECT_GT(At(0.5f + 0.5f * 2.0f / half, top).r, 180);
}

// A run of draws of one material sets its values once; the next material still shows its own.
TEST_F(GlRendererTest, DrawsOfOneMaterialSetItsValuesOnce) {
    RenderSettings::skybox(RenderTest::SkyMaterial());
    auto unlit = [](const Color& color) {
        auto m = std::make_shared<Material>("Unlit", "Box");
        m->color(color);
        return m;
    };
    const MaterialPtr red = unlit(RenderTest::kCube), green = unlit(Color(0.1f, 0.9f, 0.2f));
    auto box = [](float x, const MaterialPtr& material) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->position({x, 0.0f, 8.0f});
        go->AddComponent<MeshFilter>()->sharedMesh(MeshGenerators::Box(glm::vec3(1.0f))); // a draw of its own
        go->AddComponent<MeshRenderer>()->sharedMaterial(material);
    };
    box(-2.0f, red);
    box(2.0f, green);
    UseView(RenderView::Perspective(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 60.0f, float(size.x) / size.y));
    Draw();
    const int twoMaterials = render->stats().uniformUploads;
    box(0.0f, red);
    Draw();
    EXPECT_EQ(render->stats().drawCalls, 4); // three boxes, the sky
    EXPECT_EQ(render->stats().uniformUploads, twoMaterials) << "the second red box sets nothing";
    const float half = std::tan(glm::radians(30.0f)) * 8.0f * float(size.x) / float(size.y);
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        const Pixel p = At(0.5f + 0.5f * x / half, 0.5f);
        if (x > 1.0f) EXPECT_GT(p.g, 180) << "green at " << x;
        else EXPECT_GT(p.r, 180) << "red at " << x;
        EXPECT_LT(x > 1.0f ? p.r : p.g, 80) << x;
    }
    // Frame after frame the same: what a frame sets is set again in the next.
    const std::vector<uint8_t> first = pixels;
    Draw();
    EXPECT_EQ(pixels, first);
}

// Where a thing has gone, nothing of it is left, whether the sky or a colour fills the rest,
// on the multisampled picture and on the screen itself.
TEST_F(GlRendererTest, NothingOfTheLastFrameShowsWhereAThingHasGone) {
    RenderTest::Build();
    GameObject* kite = RenderTest::Solid("Kite", {0.5f, 6.0f, 14.0f}, glm::vec3(2.0f), RenderTest::kCube);
    RenderView view = RenderTest::View(float(size.x) / size.y);
    for (const ViewClear clear : {ViewClear::Sky, ViewClear::Color})
        for (const int step : {RenderQuality::kFull, RenderQuality::kFull + 1}) {
            const std::string what = std::string(clear == ViewClear::Sky ? "sky" : "colour") + " at step " + std::to_string(step);
            view.clear = clear;
            UseView(view);
            render->quality(RenderQuality::Step(step));
            kite->SetActive(false);
            Draw();
            const std::vector<uint8_t> without = pixels;
            kite->SetActive(true);
            Draw();
            EXPECT_FALSE(pixels == without) << "the kite shows against the " << what;
            kite->SetActive(false);
            Draw();
            EXPECT_TRUE(pixels == without) << what;
        }
}

// A material that samples no texture or has no shine is drawn by a program that leaves those
// terms out: its picture is the one the full program draws with a white texture and a shine
// too faint to show.
TEST_F(GlRendererTest, ProgramsLeavingOutUnusedTermsDrawTheSamePicture) {
    RenderTest::Build();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->position({0.0f, 1.5f, 6.0f});
    ball->AddComponent<MeshFilter>()->sharedMesh(MeshGenerators::Sphere(1.2f, 24, 16));
    auto material = std::make_shared<Material>("Lit", "Ball");
    ball->AddComponent<MeshRenderer>()->sharedMaterial(material);
    UseView(RenderTest::View(float(size.x) / size.y));
    struct Case {
        const char* shader;
        Color color;
        bool textured; // the look to compare with the white texture alone
    };
    const Case cases[] = {{"Lit", RenderTest::kCube, true},
                          {"Lit", Color(0.2f, 0.6f, 0.3f), false},
                          {"Unlit", Color(0.3f, 0.4f, 0.9f), true}};
    for (const Case& c : cases) {
        material->shader(c.shader);
        material->color(c.color);
        material->mainTexture(nullptr);
        material->SetFloat("_Specular", 0.0f);
        Draw();
        const std::vector<uint8_t> plain = pixels;
        if (c.textured) material->mainTexture(BuiltinTextures::White());
        else material->SetFloat("_Specular", 1e-7f);
        Draw();
        int differing = 0, worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int d = std::abs(int(pixels[i]) - int(plain[i]));
            differing += d > 0;
            worst = std::max(worst, d);
        }
        EXPECT_LE(worst, 1) << c.shader << (c.textured ? " with a white texture" : " with a faint shine");
        EXPECT_LT(differing, int(pixels.size() / 1000)) << c.shader;
        const Pixel centre = At(0.5f, 0.5f);
        const int channels[3] = {centre.r, centre.g, centre.b};
        const long want = c.color.r > c.color.g && c.color.r > c.color.b ? 0 : c.color.g > c.color.b ? 1 : 2;
        EXPECT_EQ(std::max_element(channels, channels + 3) - channels, want) << c.shader << ": the ball is drawn";
    }
}

TEST_F(GlRendererTest, ShadersAlsoCompileAsOpenGlEs30) {
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    bool es3 = false;
    for (GLint i = 0; i < extensions; ++i)
        es3 |= std::string(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)))) ==
               "GL_ARB_ES3_compatibility";
    if (!es3) GTEST_SKIP() << "the context takes no GLSL ES 3.00";
    GlProgram::UseEs(true);
    GlRenderer es;
    std::string error;
    const bool ok = es.Initialize(error);
    GlProgram::UseEs(false);
    EXPECT_TRUE(ok) << error;
}

TEST_F(GlRendererTest, BackFacesAreCulledUnlessDoubleSided) {
    RenderSettings::skybox(RenderTest::SkyMaterial());
    GameObject* room = RenderTest::Solid("Room", glm::vec3(0.0f), glm::vec3(10.0f), RenderTest::kCube);
    UseView(RenderView::Perspective(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 60.0f, float(size.x) / size.y));
    Draw();
    EXPECT_LT(At(0.5f, 0.5f).r, 230) << "from inside, every face of the box turns away";
    EXPECT_GT(At(0.5f, 0.5f).b, 200);
    room->GetComponent<MeshRenderer>()->material()->SetFloat("_DoubleSided", 1.0f);
    Draw();
    EXPECT_GT(At(0.5f, 0.5f).r, 100);
    EXPECT_LT(At(0.5f, 0.5f).b, 100);
    // Seen from outside, its front faces show.
    room->GetComponent<MeshRenderer>()->material()->SetFloat("_DoubleSided", 0.0f);
    UseView(RenderView::Perspective(glm::vec3(0.0f, 0.0f, -20.0f), glm::quat(1, 0, 0, 0), 60.0f, float(size.x) / size.y));
    Draw();
    EXPECT_LT(At(0.5f, 0.5f).b, 100);
}

TEST_F(GlRendererTest, ADoubleSidedSurfaceIsLitOnTheSideTheCameraSeesWhicheverWayItsCornersRun) {
    // Two grey strips of ground under the sun, one facing up, one wound the other way (facing
    // down): seen from above, both are lit alike, as brightly as the sun lights the top.
    RenderTest::Build();
    for (const float x : {-1.5f, 1.5f}) {
        GameObject* go = GameObject::Create("Strip");
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices({{x - 1.0f, 0.02f, 2.0f}, {x + 1.0f, 0.02f, 2.0f}, {x - 1.0f, 0.02f, 30.0f}, {x + 1.0f, 0.02f, 30.0f}});
        if (x < 0.0f) mesh->triangles({0, 2, 1, 1, 2, 3}); // face up
        else mesh->triangles({0, 1, 2, 1, 3, 2});          // face down
        go->AddComponent<MeshFilter>()->sharedMesh(mesh);
        auto material = std::make_shared<Material>("Lit", "Strip");
        material->color(RenderTest::kRoad);
        material->SetFloat("_DoubleSided", 1.0f);
        go->AddComponent<MeshRenderer>()->sharedMaterial(material);
    }
    UseView(RenderTest::View(float(size.x) / size.y));
    Draw();
    Save("render_two_sided.png");
    const Pixel up = At(0.3f, 0.2f), down = At(0.7f, 0.2f);
    EXPECT_NEAR(up.r, down.r, 6);
    EXPECT_NEAR(up.g, down.g, 6);
    EXPECT_NEAR(up.b, down.b, 6);
    EXPECT_GT(down.r, 90) << "lit by the sun, not only by the light from below";
}

TEST_F(GlRendererTest, ShowcaseDrawsEveryKindOfThing) {
    RenderTest::Showcase show = RenderTest::BuildShowcase();
    app->Step(30);
    Draw();
    Save("render_showcase.png");
    EXPECT_EQ(show.preview->renderedFrame, Time::frameCount());
    EXPECT_NE(show.preview->textureHandle, 0u);
    // The raw image shows the preview camera's green background.
    const Pixel preview = At(1.0f - 60.0f / 1080.0f, 1.0f - 320.0f / 1920.0f);
    EXPECT_GT(preview.g, 150);
    EXPECT_LT(preview.r, 100);
    const RenderStats& stats = render->stats();
    EXPECT_EQ(stats.views, 3); // preview, main, interface
    EXPECT_GT(stats.quads, 20);
}

} // namespace
