// A real window under Xvfb: a few frames of a small scene, a screenshot, a normal quit; and
// which frames a window shows.
#include <gtest/gtest.h>

#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Time.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/DesktopLoop.h"
#include "tests/platform_render/RenderTestScene.h"
#include "tests/platform_window/XvfbDisplay.h"

using namespace Platform;

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // (x, y) as fractions from the top left, as the file reads.
    glm::ivec3 At(float fx, float fy) const {
        const int x = std::min(width - 1, int(fx * width)), y = std::min(height - 1, int(fy * height));
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Mean colour of the rows between two fractions from the top.
    glm::vec3 Band(float from, float to) const {
        glm::dvec3 sum(0.0);
        int n = 0;
        for (int y = int(from * height); y < int(to * height); ++y)
            for (int x = 0; x < width; x += 3, ++n) {
                const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
                sum += glm::dvec3(p[0], p[1], p[2]);
            }
        return n ? glm::vec3(sum / double(n)) : glm::vec3(0.0f);
    }
};

bool Load(const std::string& path, Image& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + size_t(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

// Puts an environment variable back as it was.
struct SavedEnv {
    explicit SavedEnv(const char* n) : name(n), had(std::getenv(n) != nullptr), value(had ? std::getenv(n) : "") {}
    ~SavedEnv() {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
    }
    const char* name;
    bool had;
    std::string value;
};

TEST(DesktopWindowTest, RealWindowDrawsTheSceneAndQuitsNormally) {
    SavedEnv display("DISPLAY"), driver("SDL_VIDEODRIVER");
    WindowTest::XvfbDisplay xvfb;
    if (!xvfb.Start() && !std::getenv("DISPLAY")) GTEST_SKIP() << "neither Xvfb nor a display";
    setenv("SDL_VIDEODRIVER", "x11", 1);

    const std::string shot = (std::filesystem::path(testing::TempDir()) / "desktop_window.png").string();
    std::filesystem::remove(shot);
    DesktopLoop desktop;
    if (!desktop.Open(WindowOptions{})) GTEST_SKIP() << desktop.error();
    EXPECT_EQ(desktop.window().size(), glm::ivec2(540, 960));
    {
        RealClock clock;
        Engine engine(clock);
        ASSERT_TRUE(desktop.Attach(engine)) << desktop.error();
        RenderTest::Scene scene = RenderTest::Build();
        GameObject::Create("Shadow", scene.cube->transform())->AddComponent<BlobShadow>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag(Platform::Camera::kMainCameraTag);
        cam->transform()->position({0.0f, 3.0f, 0.0f});
        cam->transform()->eulerAngles({14.0f, 0.0f, 0.0f});
        cam->AddComponent<Camera>();
        Time::vSyncCount(0);
        Time::targetFrameRate(-1);
        desktop.ScreenshotAt(shot, 10);

        int frames = 0;
        const double start = DesktopLoop::SecondsSinceStart();
        while (frames < 40 && DesktopLoop::SecondsSinceStart() - start < 30.0)
            if (desktop.RunFrame(engine)) ++frames;
        const double seconds = DesktopLoop::SecondsSinceStart() - start;
        EXPECT_FALSE(desktop.screenshotPending());
        EXPECT_FALSE(desktop.screenshotFailed());
        const RenderStats& stats = engine.GetModule<RenderSystem>().stats();
        std::printf("window 540x960: %.1f fps, %d draw calls, first frame shown %.0f ms after start\n",
                    frames / seconds, stats.drawCalls, desktop.firstFrameSeconds() * 1000.0);

        // Closing the window goes through Application::Quit.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        desktop.RunFrame(engine);
        EXPECT_TRUE(engine.quitRequested());
        engine.Shutdown();
        desktop.Close();
    }
    RenderSettings::Reset();

    Image image;
    ASSERT_TRUE(Load(shot, image)) << shot;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    const glm::vec3 sky = image.Band(0.0f, 0.08f); // blue, with a few white clouds
    EXPECT_GT(sky.b, sky.r + 30) << "blue sky at the top";
    const glm::ivec3 cube = image.At(0.5f, 0.55f);
    EXPECT_GT(cube.r, 150);
    EXPECT_LT(cube.g, 90);
    const glm::ivec3 road = image.At(0.3f, 0.93f);
    EXPECT_LT(std::abs(road.r - road.b), 40) << "grey road at the bottom";
    // Not blank: many distinct colours.
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 97)
        seen.push_back(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 50);
}

} // namespace

// Frames that draw nothing (the first scene not built yet) are not shown: the first frame
// shown, and the start-up time the log gives, is a whole picture; the first interactive frame
// is the first after which a button takes a tap.
TEST(DesktopWindowTest, TheFirstFrameShownIsAWholePicture) {
    SavedEnv driver("SDL_VIDEODRIVER"), threads("LP_NUM_THREADS");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    DesktopLoop desktop;
    WindowOptions options;
    options.hidden = true;
    options.quality = RenderQuality::kLowest; // cheap frames; the rule is the same at any step
    if (!desktop.Open(options)) GTEST_SKIP() << desktop.error();
    {
        HeadlessApp app;
        ASSERT_TRUE(desktop.Attach(app.engine())) << desktop.error();
        for (int i = 0; i < 3; ++i) desktop.RunFrame(app.engine());
        EXPECT_EQ(desktop.framesShown(), 0);
        EXPECT_LT(desktop.firstFrameSeconds(), 0.0);
        RenderTest::Build();
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        desktop.RunFrame(app.engine());
        EXPECT_EQ(desktop.framesShown(), 1);
        EXPECT_GT(desktop.firstFrameSeconds(), 0.0);
        EXPECT_LT(desktop.firstInteractiveSeconds(), 0.0) << "nothing to tap yet";
        GameObject* canvas = GameObject::Create<UI::RectTransform>("Canvas");
        canvas->AddComponent<UI::Canvas>();
        GameObject* button = GameObject::Create<UI::RectTransform>("Button", canvas->transform());
        button->transformAs<UI::RectTransform>()->sizeDelta({300.0f, 120.0f});
        button->AddComponent<UI::Image>();
        button->AddComponent<UI::Button>();
        desktop.RunFrame(app.engine());
        desktop.RunFrame(app.engine());
        EXPECT_GE(desktop.firstInteractiveSeconds(), desktop.firstFrameSeconds());
        app.engine().Shutdown();
        desktop.Close();
    }
}

namespace {

// Makes every frame take at least `milliseconds` of the game's own work.
class SlowFrames : public Behaviour {
public:
    int milliseconds = 0;
    void Update() override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

// The window follows its frame times: frames that miss their time lower the quality a step
// and the renderer draws at it; a run of quick frames brings full quality back.
TEST(DesktopWindowTest, SlowFramesLowerTheQualityAndQuickOnesBringItBack) {
    SavedEnv driver("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopLoop desktop;
    WindowOptions options;
    options.hidden = true;
    options.width = options.height = 64; // quick frames, whatever the machine's load
    if (!desktop.Open(options)) GTEST_SKIP() << desktop.error();
    {
        HeadlessApp app;
        ASSERT_TRUE(desktop.Attach(app.engine())) << desktop.error();
        RenderTest::Build();
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        auto* slow = GameObject::Create("Slow")->AddComponent<SlowFrames>();
        Time::vSyncCount(0);
        Time::targetFrameRate(30); // a frame's time: a thirtieth of a second
        const RenderSystem& render = app.engine().GetModule<RenderSystem>();
        auto runUntil = [&](auto done, int frames) {
            for (int i = 0; i < frames && !done(); ++i) desktop.RunFrame(app.engine());
        };
        EXPECT_EQ(desktop.qualityStep(), RenderQuality::kFull);
        slow->milliseconds = 60;
        runUntil([&] { return desktop.qualityStep() > RenderQuality::kFull; }, 3 * AdaptiveQuality::kWindow);
        ASSERT_EQ(desktop.qualityStep(), 1) << "one window of slow frames, one step";
        EXPECT_EQ(render.quality(), RenderQuality::Step(1));
        slow->milliseconds = 0;
        Time::targetFrameRate(-1); // as quick as they come: room to spare
        runUntil([&] { return desktop.qualityStep() == RenderQuality::kFull; }, 20 * AdaptiveQuality::kWindow);
        EXPECT_EQ(desktop.qualityStep(), RenderQuality::kFull);
        EXPECT_EQ(render.quality(), RenderQuality::Step(RenderQuality::kFull));
        app.engine().Shutdown();
        desktop.Close();
    }
}
