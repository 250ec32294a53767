/*
 * Checks the path from a loaded level to the sky and fog on screen. ThemeIndex picks a theme from
 * the number of levels done, ThemeManager applies it to the render settings when onLevelLoaded is
 * raised and announces it through onSetupTheme, and BrindoCamera scrolls a sky material of its own
 * by the camera's angles. The scroll formulas are tested as plain functions first, then through a
 * stepped camera. Render settings are static, so what one raise leaves there is still present at
 * the next.
 */
#include "GameplayFixture.h"
#include "gameplay/BrindoCamera.h"
#include "gameplay/GameManager.h"
#include "gameplay/SkyboxLibrary.h"
#include "gameplay/ThemeManager.h"
#include "platform/camera/Camera.h"

using namespace Brindo;

namespace {

TEST(ThemeChoice, RotatesWithLevelsDoneUnlessOneIsSelected) {
    struct Case {
        int selected, perTheme, done, themes, expected;
    };
    // With selected at -1 the index is done / perTheme, wrapped by the number of themes: 5 done at
    // 2 per theme is 5 / 2 = 2, and 2 mod 3 = 2. A perTheme of 0 works like 1, so 4 done gives 4
    // mod 3 = 1. A count of -3 still gives a valid index, and having no themes gives -1.
    const Case cases[] = {{-1, 1, 0, 3, 0}, {-1, 1, 1, 3, 1}, {-1, 1, 2, 3, 2}, {-1, 1, 3, 3, 0}, {-1, 1, 4, 3, 1},
                          {-1, 2, 5, 3, 2}, {2, 1, 0, 3, 2},  {2, 1, 7, 3, 2},  {-1, 0, 4, 3, 1}, {-1, 1, -3, 3, 0},
                          {-1, 1, 4, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ThemeManager::ThemeIndex(c.selected, c.perTheme, c.done, c.themes), c.expected)
            << "selected " << c.selected << ", per theme " << c.perTheme << ", done " << c.done;
}

class ThemeManagerTest : public GameplayFixture {};

TEST_F(ThemeManagerTest, AppliesSkyAndFogWhenALevelHasLoadedAndTellsTheCamera) {
    BootApp([](GameConfig& c, GameAssets& a) {
        c.theme.selectedTheme = -1;
        c.theme.levelCountBeforeNewTheme = 1;
        if (a.themes.size() > 3) a.themes[3].enableFog = false; // a theme without fog
    });
    ASSERT_EQ(ApplicationManager::assets().themes.size(), 4u);
    for (const ThemeProfile& t : ApplicationManager::assets().themes) EXPECT_TRUE(SkyboxLibrary::Has(t.skybox)) << t.skybox;
    auto* cameraObject = Platform::GameObject::Create("Main Camera");
    cameraObject->tag(Platform::Camera::kMainCameraTag);
    cameraObject->AddComponent<Platform::Camera>();
    auto* brindo = cameraObject->AddComponent<BrindoCamera>();
    // The manager and the camera have to exist before the event is raised below, as an event
    // reaches only those already subscribed.
    Platform::GameObject::Create("Themes")->AddComponent<ThemeManager>();
    int announced = 0;
    auto sub = ThemeManager::onSetupTheme.Subscribe([&](const ThemeProfile&) { ++announced; });

    datas().totalLevelDoneCount(1);
    // The count is set before the event because the theme is chosen while it is handled: one level
    // done at one per theme gives index 1.
    GameManager::onLevelLoaded.Raise();
    const ThemeProfile& second = ApplicationManager::assets().themes[1];
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(Platform::RenderSettings::fog());
    EXPECT_EQ(Platform::RenderSettings::fogColor().rgba(), Platform::Color(second.fogColor).rgba());
    // The camera scrolls its own copy of the theme's sky.
    ASSERT_TRUE(brindo->skyboxMaterial());
    EXPECT_EQ(Platform::RenderSettings::skybox(), brindo->skyboxMaterial());
    EXPECT_NE(brindo->skyboxMaterial(), SkyboxLibrary::Get(second.skybox));
    EXPECT_EQ(brindo->skyboxMaterial()->name(), second.skybox);

    // The fourth theme has no fog: the fog colour is left as it was.
    datas().totalLevelDoneCount(3);
    // Three levels done gives index 3, the theme whose fog was switched off at boot.
    GameManager::onLevelLoaded.Raise();
    EXPECT_FALSE(Platform::RenderSettings::fog());
    EXPECT_EQ(Platform::RenderSettings::fogColor().rgba(), Platform::Color(second.fogColor).rgba());
}

TEST(SkyScroll, OffsetsFollowYawAndPitch) {
    // A horizontal field of view of 90 degrees: vertical 2·atan(tan 45° / aspect).
    const float aspect = 1080.0f / 1920.0f;
    // The factor 57.29578 turns radians into degrees. At an aspect of 0.5625 the vertical field is
    // about 121.3 degrees, which the conversion must bring back to 90.
    const float vfov = 2.0f * std::atan(1.0f / aspect) * 57.29578f;
    const float hfov = BrindoCamera::HorizontalFieldOfView(vfov, aspect);
    EXPECT_NEAR(hfov, 90.0f, 1e-3f);
    // Turning by one whole field of view moves the sky by one: 90 / 90.
    EXPECT_NEAR(BrindoCamera::SkyXOffset(90.0f, 1.0f, hfov), 1.0f, 1e-4f);
    // A pitch of 350 is read as -10 and its sign is turned, giving 10 / 60 = 1/6. Without the wrap
    // it would come out near -5.8.
    EXPECT_NEAR(BrindoCamera::SkyYOffset(350.0f, 1.0f, 60.0f), 1.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(BrindoCamera::SkyYOffset(10.0f, 1.0f, 60.0f), -1.0f / 6.0f, 1e-5f);
}

class BrindoCameraTest : public GameplayFixture {};

TEST_F(BrindoCameraTest, WritesTheOffsetsOfTheCameraPoseToItsSky) {
    BootApp();
    // No ThemeManager runs in this test, so the sky is set by hand before the camera component is
    // added.
    Platform::RenderSettings::skybox(SkyboxLibrary::Get("sky_meadow_day"));
    auto* go = Platform::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Platform::Camera>();
    camera->fieldOfView(60.0f);
    // A square picture makes both fields of view 60 degrees, so the x offset expected below is 90
    // / 60 = 1.5.
    camera->aspect(1.0f);
    auto* brindo = go->AddComponent<BrindoCamera>();
    EXPECT_TRUE(camera->depthTextureMode() & Platform::DepthTextureMode::Depth);
    go->transform()->localEulerAngles(glm::vec3(350.0f, 90.0f, 0.0f));
    app->Step(1);
    const float hfov = BrindoCamera::HorizontalFieldOfView(60.0f, 1.0f);
    const glm::vec4 offset = brindo->skyboxMaterial()->GetVector("_Offset");
    EXPECT_NEAR(offset.x, 90.0f / hfov, 1e-4f);
    EXPECT_NEAR(offset.y, 1.0f / 6.0f, 1e-4f);
    EXPECT_EQ(SkyboxLibrary::Get("sky_meadow_day")->GetVector("_Offset"), glm::vec4(0.0f)); // the shared one untouched
}

} // namespace
