/*
 * Judges rides by what reaches the screen: world points are projected through the main camera, or
 * drawn glyphs are read from the last render frame, and held against limits given as shares of the
 * picture. A test hands level text to Play, which parses it, registers it as a template and loads
 * the main scene. The test then steps until the manager has a level and is no longer loading, and
 * calls Start if it needs a ride. After that it steps frames, 60 to the second, and checks between
 * steps, so level pointers are taken only once loading is over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "app/SceneNames.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameClips.h"
#include "gameplay/Feedback.h"
#include "gameplay/FeedbackManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/SpeedView.h"
#include "gameplay/Level.h"
#include "gameplay/Water.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/GiveWay.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Renderer.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Canvas.h"
#include "scenes/ui/GamePanelTemplate.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "platform/text/TextLabel3D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "scenes/LevelBuilder.h"
#include "scenes/Scenes.h"

using namespace Brindo;
using GS = GameManager::GameState;

namespace {

// The shots every authored level has.
const char* kCameras = R"(
  "cameras": {
    "start": {"follow": "rider", "offset": [0, 2.2, -4.5], "lookAt": "riderBody", "lookOffset": [0, 1, 2], "fov": 50},
    "ride": {"follow": "rider", "offset": [0, 5.5, -9], "damping": [0.2, 0.4, 0.2], "lookAt": "riderBody",
             "lookOffset": [0, 1, 6]},
    "finisher": {"place": {"road": "b", "at": 8, "lane": 7, "height": 3}, "lookAt": "riderBody", "fov": 55},
    "won": {"follow": "rider", "offset": [3.5, 2.2, 5], "lookAt": "riderBody", "lookOffset": [0, 1, 0], "fov": 50},
    "failed": {"follow": "pelvis", "space": "heading", "offset": [0, 6, -9], "damping": [0.6, 0.6, 0.6],
               "lookAt": "pelvis"},
    "closeUp": {"follow": "rider", "offset": [2.5, 1.2, -3], "lookAt": "riderBody", "lookOffset": [0, 0.8, 1], "fov": 45},
    "captures": [{"follow": "rider", "offset": [6, 2, 0], "lookAt": "riderBody"},
                 {"follow": "pelvis", "space": "heading", "offset": [0, 4, -8], "damping": [0.5, 0.5, 0.5],
                  "lookAt": "pelvis"}]
  })";

// A ramp on road "a" and a gap that needs 40 mph; the start speed of 15 crashes into it.
const std::string kGap = std::string(R"({
  "firstRoad": "a",
  "roads": [
    {"name": "a", "points": [[0, 0, 0], [0, 0, 20], [0, 2, 28]]},
    {"name": "air", "surface": false, "points": [[0, 1, 24], [0, 2, 28], [0, 3, 36], [0, 0, 44], [0, 0, 50]]},
    {"name": "b", "terminus": true, "points": [[0, 0, 44], [0, 0, 70], [0, 0, 100]]}
  ],
  "switches": [
    {"road": "a", "at": 26, "to": "air", "requiredSpeed": 40, "point": {"road": "air", "at": 2.3},
     "crashPoint": {"road": "air", "at": 5}},
    {"road": "air", "at": 24, "to": "b", "point": {"road": "b", "at": 1}}
  ],
  "landingTriggers": [{"road": "air", "at": 21}],)") + kCameras + "}";

// The gap with a gate pair before the ramp that takes the rider fast enough (15 + 30) from the
// middle of the road, and a slower gate beside it.
const std::string kJump = std::string(R"({
  "firstRoad": "a",
  "roads": [
    {"name": "a", "points": [[0, 0, 0], [0, 0, 20], [0, 2, 28]]},
    {"name": "air", "surface": false, "points": [[0, 1, 24], [0, 2, 28], [0, 3, 36], [0, 0, 44], [0, 0, 50]]},
    {"name": "b", "terminus": true, "points": [[0, 0, 44], [0, 0, 70], [0, 0, 100]]}
  ],
  "gates": [{"road": "a", "at": 8, "side": "left", "type": "Addition", "gain": 30},
            {"road": "a", "at": 8, "side": "right", "type": "Addition", "gain": 20}],
  "switches": [
    {"road": "a", "at": 26, "to": "air", "requiredSpeed": 40, "point": {"road": "air", "at": 2.3},
     "crashPoint": {"road": "air", "at": 5}},
    {"road": "air", "at": 24, "to": "b", "point": {"road": "b", "at": 1}}
  ],
  "landingTriggers": [{"road": "air", "at": 21}],
  "events": [{"road": "air", "at": 5.1, "action": "CloseUpCam"}],)") + kCameras + "}";

// S-bends to the finish, as the authored levels turn (35, 40 and 35 degrees, 40 across).
const std::string kBends = std::string(R"({
  "firstRoad": "b",
  "roads": [{"name": "b", "terminus": true,
             "points": [[0, 0, 0], [0, 0, 10], [0.83, 0, 18.09], [3.27, 0, 25.84], [7.23, 0, 32.94], [11.64, 0, 41.12],
                        [14.05, 0, 50.09], [14.32, 0, 59.37], [14.43, 0, 67.5], [16.19, 0, 75.44], [19.52, 0, 82.86],
                        [24.52, 0, 91.52]]}],)") + kCameras + "}";

// Tight S-bends (radius 28, 75 degrees one way, 150 the other, then 75 back).
const std::string kTightBends = std::string(R"({
  "firstRoad": "b",
  "roads": [{"name": "b", "terminus": true,
             "points": [[0, 0, 0], [0, 0, 10], [0.95, 0, 17.25], [3.75, 0, 24.0], [8.2, 0, 29.8], [14.0, 0, 34.25],
                        [20.75, 0, 37.05], [27.51, 0, 39.84], [33.31, 0, 44.29], [37.75, 0, 50.09], [40.55, 0, 56.84],
                        [41.51, 0, 64.09], [40.55, 0, 71.34], [37.75, 0, 78.09], [33.31, 0, 83.89], [27.51, 0, 88.34],
                        [20.75, 0, 91.14], [14.0, 0, 93.93], [8.2, 0, 98.38], [3.75, 0, 104.18], [0.95, 0, 110.94],
                        [0.0, 0, 118.18], [0.0, 0, 138.18]]}],)") + kCameras + "}";

// A short straight road to the finish.
const std::string kShort = std::string(R"({
  "firstRoad": "b",
  "roads": [{"name": "b", "terminus": true, "points": [[0, 0, 0], [0, 0, 6], [0, 0, 12]]}],)") + kCameras + "}";

// The share of the picture that a box of the world covers (1 when it reaches the camera).
float ScreenShare(const Platform::Camera& camera, const Platform::Bounds& box) {
    // The limits start at the opposite edges, so a box wholly beside the picture gets no size: one
    // lying to the right leaves lo.x at 1, and hi.x is clamped back to 1.
    glm::vec2 lo(1.0f), hi(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the low or high end on each axis: corner 5,
        // binary 101, takes max x, min y and max z.
        const glm::vec3 p(corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                          corner & 4 ? box.max().z : box.min().z);
        const glm::vec3 seen = camera.WorldToViewportPoint(p);
        // A point at or behind the camera has no usable place in the picture, so a single such
        // corner makes the whole box count as filling it. That includes a box that lies entirely
        // behind the camera.
        if (seen.z < camera.nearClipPlane()) return 1.0f;
        lo = glm::min(lo, glm::vec2(seen));
        hi = glm::max(hi, glm::vec2(seen));
    }
    // Only the visible part counts: a box from 0.8 to 1.3 across is cut to 0.8 to 1.0 and has a
    // width of 0.2.
    const glm::vec2 size = glm::clamp(hi, 0.0f, 1.0f) - glm::clamp(lo, 0.0f, 1.0f);
    return std::max(size.x, 0.0f) * std::max(size.y, 0.0f);
}

// The depth must be positive because a point behind the camera can still project to x and y inside
// the picture. The margin is taken off each side, so 0.05 accepts values between 0.05 and 0.95.
bool InView(const glm::vec3& seen, float margin = 0.0f) {
    return seen.z > 0.0f && seen.x > margin && seen.x < 1.0f - margin && seen.y > margin && seen.y < 1.0f - margin;
}

// A long straight road to the finish, for fast rides.
const std::string kLong = std::string(R"({
  "firstRoad": "b",
  "roads": [{"name": "b", "terminus": true, "points": [[0, 0, 0], [0, 0, 200], [0, 0, 400]]}],)") + kCameras + "}";

// The change that RideChangingSigns makes partway. The two moves put the last sign behind the
// rider, one through the sign itself and one through its parent; the third removes the first sign.
enum class SignChange { MoveLastSign, MoveLastSignsParent, DestroyFirstSign };

// The real main scene playing one level made from a file's text.
class RideViewTest : public GameplayFixture {
protected:
    // The template must be registered before the scene loads, because the game configuration
    // refers to the level only by that name. The start speed goes both to the loader and to the
    // configuration, so the level is read for the speed it is ridden at. The function returns void
    // because gtest's ASSERT macros return from the function they stand in.
    void Play(const std::string& text, int startSpeed = 15) {
        const LevelLoader::Result file = LevelLoader::LoadText("view.json", text, float(startSpeed));
        ASSERT_TRUE(file.level) << file.error;
        // The level is captured by value since the builder runs later, when the scene asks for the
        // template and the local result is already gone.
        Platform::Templates::Register("view_test_level", [level = file.level](Platform::GameObject& root) {
            LevelBuilder::Build(root, level);
        });
        BootApp([startSpeed](GameConfig& c, GameAssets& a) {
            a.gameLevels = {"view_test_level"};
            c.game.playerStartSpeed = startSpeed;
        });
        RegisterScenes();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(SceneNames::kMainScene));
    }

    // As the menu's start does.
    void Start() { manager()->StartGame(); }

    // Looked up on each call, since there may be no instance until the main scene is up.
    GameManager* manager() const { return GameManager::Instance(); }

    // A ride through the jump level checking, every frame, that each sign knows the rider is
    // through its plane, with one change made partway.
    void RideChangingSigns(SignChange change) {
        Play(kJump);
        // Loading takes a number of frames. The order of the conditions matters: the manager is
        // tested before it is asked for its level, and 600 frames is the limit.
        ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
        Start();
        Level* level = manager()->level();
        const Platform::Transform* body = level->player->movingWidth();
        std::vector<GiveWay*> signs = level->gameObject()->GetComponentsInChildren<GiveWay>();
        ASSERT_EQ(signs.size(), 4u);
        std::vector<bool> through(signs.size(), false);
        bool changed = false;
        for (int frame = 0; frame < 60 * 20 && !std::all_of(through.begin(), through.end(), [](bool b) { return b; }); ++frame) {
            if (frame == 20) {
                // The change only means something while the last sign is still waiting, so the
                // test stops here if the rider has already passed it.
                ASSERT_FALSE(signs.back()->passed());
                Platform::Transform* last = signs.back()->transform();
                // Well behind, clear of the rider: through at once, its trigger not met.
                const glm::vec3 behind = body->position() - 6.0f * last->forward();
                if (change == SignChange::MoveLastSign) last->position(behind);
                // Shifting the parent by the distance the last sign has to travel puts that sign
                // exactly at the target and carries its siblings along by the same amount. Others
                // may end up behind the rider as well, which the check below works out for each
                // sign.
                if (change == SignChange::MoveLastSignsParent)
                    last->parent()->position(last->parent()->position() + behind - last->position());
                if (change == SignChange::DestroyFirstSign) {
                    ASSERT_FALSE(signs.front()->passed());
                    Platform::Object::Destroy(signs.front()->gameObject());
                    // The destroyed sign must not be read again. The null makes the loop skip it,
                    // and marking it as through keeps the loop from waiting for it.
                    signs.front() = nullptr;
                    through.front() = true;
                }
                changed = true;
            }
            app->Step(1);
            // A reloaded level would leave the body and sign pointers referring to objects of the
            // old one, so the test stops before using them.
            ASSERT_EQ(manager()->level(), level) << "frame " << frame;
            for (size_t i = 0; i < signs.size(); ++i) {
                if (!signs[i]) continue;
                const Platform::Transform* t = signs[i]->transform();
                // The dot product is the rider's distance past the sign's plane along its forward
                // direction: a sign at z 8 facing +z gives 0.1 for a body at z 8.1. Once true it
                // stays true, just as passed() is expected not to fall back.
                through[i] = through[i] || glm::dot(body->position() - t->position(), t->forward()) > 0.0f;
                ASSERT_EQ(signs[i]->passed(), through[i]) << "frame " << frame << ", sign " << i;
            }
        }
        // The loop ends early once all signs are passed. If that came before frame 20, no change
        // would have been made and the run would prove nothing.
        EXPECT_TRUE(changed);
        EXPECT_TRUE(std::all_of(through.begin(), through.end(), [](bool b) { return b; }));
    }
};

TEST_F(RideViewTest, TheFirstPictureShowsTheWholeLevel) {
    Play(kGap);
    // Until the level is complete, the start-up cover hides everything.
    int frame = 0;
    for (; frame < 120; ++frame) {
        app->Step(1);
        // Searched for again on every frame, as the cover may not exist yet. If it never appears,
        // the loop runs to 120 and the test fails below.
        Platform::GameObject* cover = Platform::GameObject::Find("LaunchGameFade");
        const Platform::UI::Image* image = cover ? cover->GetComponent<Platform::UI::Image>() : nullptr;
        // Leaves on the first frame in which something shows through, so the checks below see the
        // state behind the very first picture.
        if (image && image->color().a < 1.0f) break;
    }
    ASSERT_LT(frame, 120) << "the cover never cleared";
    ASSERT_NE(manager(), nullptr);
    ASSERT_NE(manager()->level(), nullptr);
    EXPECT_FALSE(manager()->inLoading());
    // A road has a built surface exactly when it is meant to be drawn. This level holds both
    // kinds, since its "air" road sets "surface" to false.
    for (const SplineConfig* road : manager()->level()->gameObject()->GetComponentsInChildren<SplineConfig>())
        EXPECT_EQ(road->surface() != nullptr, road->drawSurface) << road->gameObject()->name();
    EXPECT_NE(Platform::RenderSettings::skybox(), nullptr);
}

TEST_F(RideViewTest, ACrashIntoTheSeaStaysInViewAboveTheWater) {
    Play(kGap);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    Level* level = manager()->level();
    PlayerController* rider = level->player.get();
    Water* water = level->gameObject()->GetComponentInChildren<Water>();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(app->StepUntil([rider] { return rider->crashed(); }, 60 * 30));

    // From the crash until the next level comes, the camera stays above the sea and keeps the
    // body in the picture, and the body ends floating on the water.
    const Platform::Ref<Platform::Rigidbody> pelvis(rider->pelvisRigidbody());
    const Platform::CameraBrain* brain = Platform::Camera::main()->GetComponent<Platform::CameraBrain>();
    const Platform::Ref<Water> sea(water);
    // Copied once, so the height can still be compared if the water object goes away during the
    // loop.
    const float surface = water->surfaceHeight();
    bool failed = false, caught = false, splashed = false;
    const Platform::AudioSystem& audio = app->engine().GetModule<Platform::AudioSystem>();
    int frame = 0;
    for (; frame < 60 * 8 && pelvis; ++frame) {
        const Platform::Camera* camera = Platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_GT(camera->transform()->position().y, surface + 1.0f) << "frame " << frame;
        const glm::vec3 seen = camera->WorldToViewportPoint(pelvis->position());
        // The framing is judged only after the first half second, and not during a camera blend or
        // while an effect is on the screen, when the picture is not the settled crash shot.
        if (frame > 30 && !brain->IsBlending() && !FXManager::Instance()->onScreen()) { // the crash shot is in
            EXPECT_GT(seen.z, 0.0f) << "frame " << frame;
            EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f)
                << "frame " << frame << ": the body at " << seen.x << ", " << seen.y;
        }
        EXPECT_GT(pelvis->position().y, surface - 1.0f) << "frame " << frame;
        // These three are gathered frame by frame because each may hold for only part of the time.
        // A splash that begins and ends within the loop would leave no voice to count afterwards.
        failed = failed || manager()->gameState() == GS::EndGame;
        caught = caught || (sea && sea->riderCaught());
        splashed = splashed || audio.voiceCount(GameClips::Get(GameClips::kSplash)) > 0;
        app->Step(1);
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(splashed) << "the splash is heard";
    EXPECT_TRUE(failed);
    // The level stays under the lose popup (for a revive), the body in view all along.
    EXPECT_TRUE(pelvis);
    // 480 frames means the loop ran its whole length and did not stop early because the body was
    // gone.
    EXPECT_EQ(frame, 60 * 8);
}

TEST_F(RideViewTest, TheRideEndsOnTheRoadWithTheSpeedPutAway) {
    Play(kShort);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    PlayerController* rider = manager()->level()->player.get();
    ASSERT_TRUE(app->StepUntil([this] { return manager()->gameState() == GS::EndGame; }, 60 * 10));
    // One more second, so that what is checked is the rest after the finish and not the frame in
    // which the state changed.
    app->StepSeconds(1.0);
    ASSERT_TRUE(rider->rideEnded());
    // Where it halted there is road under its wheels, and the speed label is gone (the won
    // shot looks at it from the front).
    const glm::vec3 at = rider->transform()->position();
    Platform::RaycastHit hit;
    // The ray starts 1 above the rider and is 1.5 long, so it reaches 0.5 below him. The next
    // check then narrows the hit to within 0.05 of his height.
    ASSERT_TRUE(Platform::Physics::Raycast(at + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 1.5f));
    EXPECT_NEAR(hit.point.y, at.y, 0.05f);
    EXPECT_FALSE(rider->canvas()->activeInHierarchy());
}

TEST_F(RideViewTest, AJumpReadsLikeAStuntShot) {
    Play(kJump);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    Level* level = manager()->level();
    PlayerController* rider = level->player.get();
    const std::vector<GiveWay*> signs = level->gameObject()->GetComponentsInChildren<GiveWay>();
    ASSERT_EQ(signs.size(), 4u); // the gates and the switches
    const glm::vec3 landing = level->transform()->Find("Triggers/LandingTrigger")->position();
    const Platform::Transform* shadow = rider->movingWidth()->Find("Shadow");
    const auto* blob = shadow->gameObject()->GetComponent<Platform::BlobShadow>();
    const Platform::CameraBrain* brain = Platform::Camera::main()->GetComponent<Platform::CameraBrain>();

    bool flew = false, landed = false, stunt = false;
    // The first counts frames from the landing on and ends the loop at 60, a second later. The
    // second counts the unbroken run of frames in which the landing place is visible.
    int afterLanding = 0, landingSeen = 0;
    for (int frame = 0; frame < 60 * 20 && afterLanding < 60; ++frame) {
        app->Step(1);
        ASSERT_FALSE(rider->crashed()) << "frame " << frame;
        const Platform::Camera& camera = *Platform::Camera::main();
        // No sign the rider has been through sweeps across the picture or stands in front of it.
        for (GiveWay* sign : signs)
            for (Platform::Renderer* part : sign->shown->gameObject()->GetComponentsInChildren<Platform::Renderer>())
                EXPECT_LT(ScreenShare(camera, part->bounds()), 0.3f)
                    << "frame " << frame << ": " << part->gameObject()->name() << " fills the picture";

        const glm::vec3 feet = rider->movingWidth()->position();
        const glm::vec3 body = camera.WorldToViewportPoint(feet + glm::vec3(0.0f, 0.8f, 0.0f));
        const glm::vec3 head = camera.WorldToViewportPoint(feet + glm::vec3(0.0f, 1.7f, 0.0f));
        flew = flew || rider->inAir();
        // The rider is on the ground before the jump too, so a landing counts only after a flight
        // has been seen.
        if (flew && !rider->inAir()) landed = true;
        if (landed) ++afterLanding;
        if (flew) {
            // From take-off to a second after the landing the rider stays well inside the
            // picture, under the praise word, and never fills it.
            EXPECT_TRUE(InView(body, 0.05f) && InView(head, 0.05f))
                << "frame " << frame << ": the rider at " << body.x << ", " << body.y;
            // From 0.8 to 1.7 above the feet, the upper half of the rider may take up less than
            // 0.3 of the picture's height, which keeps the camera from coming too close.
            EXPECT_LT(head.y - body.y, 0.3f) << "frame " << frame;
            // There is not always a word on the screen, so the spacing is checked only while one
            // exists. The head must stay at least 0.05 of the picture's height below it.
            if (const Feedback* word = FeedbackManager::Instance()->feedback()) {
                EXPECT_LT(head.y + 0.05f, camera.WorldToViewportPoint(word->transform()->position()).y)
                    << "frame " << frame << ": the rider under the word";
            }
        }
        // The close-up is asked for by the event on the "air" road. It counts only when it is the
        // current camera and the blend into it is over, since a half-finished blend is not yet
        // that shot.
        stunt = stunt || (manager()->currentVirtualCamera() == level->closeUpVirtualCamera() && !brain->IsBlending());
        // The place the rider comes down on is in the shot for the last half second before it does.
        if (rider->inAir()) {
            // One frame with the landing out of view sets the count back to 0, so 30 means the
            // last 30 frames in the air and not 30 scattered ones.
            landingSeen = InView(camera.WorldToViewportPoint(landing)) ? landingSeen + 1 : 0;
        } else if (flew && afterLanding == 1) {
            // The landing frame has already raised afterLanding to 1, so this runs just once. The
            // count still holds its value from the last frame in the air, as nothing changes it on
            // the ground.
            EXPECT_GE(landingSeen, 30) << "frame " << frame << ": the landing out of the shot before the rider came down";
        }
        // The shadow lies on the road under the rider, or is gone over the gap.
        if (rider->inAir() && feet.z > 29.0f && feet.z < 43.0f) {
            EXPECT_EQ(blob->opacity, 0.0f) << "frame " << frame;
        }
        // Beyond z 45 road "b" lies at height 0, so the shadow has to be there even though the
        // rider is still above it.
        if (rider->inAir() && feet.z > 45.0f) {
            EXPECT_NEAR(shadow->position().y, 0.0f, 0.05f) << "frame " << frame;
            EXPECT_GT(blob->opacity, 0.0f);
        }
        // Before take-off the rider climbs the ramp, so the shadow is compared with the height of
        // his feet and not with 0.
        if (!flew) {
            EXPECT_NEAR(shadow->position().y, feet.y, 0.15f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(stunt) << "the stunt shot never came in";
    for (GiveWay* sign : signs) EXPECT_TRUE(sign->passed());
}

// A sign far ahead doesn't look for the rider every frame, yet knows the very frame the rider
// is through its plane.
TEST_F(RideViewTest, EverySignKnowsTheFrameTheRiderIsThrough) {
    Play(kJump);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    Level* level = manager()->level();
    const Platform::Transform* body = level->player->movingWidth();
    const std::vector<GiveWay*> signs = level->gameObject()->GetComponentsInChildren<GiveWay>();
    std::vector<bool> through(signs.size(), false);
    for (int frame = 0; frame < 60 * 20 && !std::all_of(through.begin(), through.end(), [](bool b) { return b; }); ++frame) {
        app->Step(1);
        for (size_t i = 0; i < signs.size(); ++i) {
            const Platform::Transform* t = signs[i]->transform();
            through[i] = through[i] || glm::dot(body->position() - t->position(), t->forward()) > 0.0f;
            // The expected answer is worked out after the step from the positions of that same
            // frame, so a sign that notices one frame too late, or too early, fails at once.
            ASSERT_EQ(signs[i]->passed(), through[i]) << "frame " << frame << ", sign " << i;
        }
    }
    EXPECT_TRUE(std::all_of(through.begin(), through.end(), [](bool b) { return b; }));
}

// The same when, partway, a sign waiting far ahead is moved (alone or with the others under
// its parent) to well behind the rider, or the sign that looks for the waiting ones is gone.
TEST_F(RideViewTest, EverySignKnowsTheFrameTheRiderIsThroughAfterASignMoved) {
    RideChangingSigns(SignChange::MoveLastSign);
}
TEST_F(RideViewTest, EverySignKnowsTheFrameTheRiderIsThroughAfterTheirParentMoved) {
    RideChangingSigns(SignChange::MoveLastSignsParent);
}
TEST_F(RideViewTest, EverySignKnowsTheFrameTheRiderIsThroughAfterTheFirstIsGone) {
    RideChangingSigns(SignChange::DestroyFirstSign);
}

TEST_F(RideViewTest, AGatePairSinksAwayAsSoonAsTheRiderIsThrough) {
    // At the start speed the camera takes two seconds to reach the gates' plane: they must not
    // sweep down the picture all that time.
    Play(kJump);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    Level* level = manager()->level();
    PlayerController* rider = level->player.get();
    const std::vector<Portal*> gates = level->gameObject()->GetComponentsInChildren<Portal>();
    ASSERT_EQ(gates.size(), 2u);
    // Both gates are placed at 8 on the same straight road along z, so the z of one gives the
    // plane for the pair.
    const float plane = gates[0]->transform()->position().z;
    // Measures on each call the largest share of the picture that any single part of either gate
    // covers, so the gates count as gone only when every part is.
    const auto shown = [&] {
        float share = 0.0f;
        for (Portal* gate : gates)
            for (Platform::Renderer* part : gate->gameObject()->GetComponentsInChildren<Platform::Renderer>())
                share = std::max(share, ScreenShare(*Platform::Camera::main(), part->bounds()));
        return share;
    };
    // Checked 1 before the plane, so that gates which never showed at all could not pass the later
    // check for being out of sight.
    ASSERT_TRUE(app->StepUntil([&] { return rider->movingWidth()->position().z > plane - 1.0f; }, 60 * 10));
    EXPECT_GT(shown(), 0.03f) << "the gates stand as the rider comes";
    ASSERT_TRUE(app->StepUntil([&] { return rider->movingWidth()->position().z > plane; }, 60));
    int frames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        app->Step(1);
        if (shown() > 0.01f) ++frames;
    }
    // Of the 120 frames after the crossing, 15 at most, a quarter of a second, may still show more
    // than 0.01 of the picture. They need not follow one another.
    EXPECT_LE(frames, 15) << "the passed gates stayed in the picture for " << frames << " frames";
}

TEST_F(RideViewTest, TheSpeedReadsUntilItMeetsAGatesLabelAndNeverLiesOverOne) {
    Play(kJump);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    Level* level = manager()->level();
    PlayerController* rider = level->player.get();
    const std::vector<Portal*> gates = level->gameObject()->GetComponentsInChildren<Portal>();
    ASSERT_EQ(gates.size(), 2u);
    const float plane = gates[0]->transform()->position().z;
    // The glyphs of the scene's pass, told apart by their outlines; their inner halves, where
    // the ink is.
    const uint32_t speedOutline = Platform::PackColor(rider->speedText()->outlineColor().rgba()) & 0xFFFFFFu;
    const uint32_t gateOutline = Platform::PackColor(gates[0]->gainText()->outlineColor().rgba()) & 0xFFFFFFu;
    // With equal outlines the glyphs of the speed and of the gates could not be told apart, and
    // the overlap check would compare each text with itself.
    ASSERT_NE(speedOutline, gateOutline);
    const Platform::RenderSystem& render = app->engine().GetModule<Platform::RenderSystem>();
    // Walks the quads drawn in the first pass of the last frame and returns a box for each visible
    // glyph with the given outline, stored as left, bottom, right and top. The boxes are in clip
    // space after the division by w, from -1 to 1 across the picture.
    const auto glyphs = [&](uint32_t outline) {
        std::vector<glm::vec4> boxes;
        const Platform::RenderFrame& frame = render.lastFrame();
        const Platform::ViewPass& pass = frame.passes.front();
        for (size_t i = pass.firstCommand; i < pass.firstCommand + pass.commandCount; ++i) {
            const Platform::DrawCommand& command = frame.commands[i];
            if (command.pipeline != Platform::Pipeline::QuadSdf) continue;
            for (uint32_t q = command.firstQuad; q < command.firstQuad + command.quadCount; ++q) {
                // Each quad owns four vertices in a row, so quad 3 starts at vertex 12. The
                // colours are read from the first of them.
                const Platform::QuadVertex* corner = &frame.quads[q * 4];
                // The top byte of the fill colour is its alpha. Glyphs below 40 of 255 are too
                // faint to read, so they count neither as readable nor as covering anything.
                if ((corner->color2 & 0xFFFFFFu) != outline || (corner->color >> 24) < 40) continue;
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (int k = 0; k < 4; ++k) {
                    const glm::vec4 clip = pass.viewProjection * glm::vec4(corner[k].position, 1.0f);
                    lo = glm::min(lo, glm::vec2(clip) / clip.w);
                    hi = glm::max(hi, glm::vec2(clip) / clip.w);
                }
                // A quarter of the full size on each side of the middle leaves the inner half: a
                // glyph from -0.4 to 0.4 becomes -0.2 to 0.2. The padding around a glyph may
                // therefore overlap a label without failing.
                const glm::vec2 middle = 0.5f * (lo + hi), half = 0.25f * (hi - lo);
                boxes.emplace_back(middle - half, middle + half);
            }
        }
        return boxes;
    };
    int readable = 0, frames = 0;
    // Goes on until 2 past the gates, so the moment of crossing is covered as well, with ten
    // seconds as the limit.
    while (rider->movingWidth()->position().z < plane + 2.0f && frames < 60 * 10) {
        app->Step(1);
        ++frames;
        const std::vector<glm::vec4> speed = glyphs(speedOutline), signs = glyphs(gateOutline);
        readable += !speed.empty();
        // Two boxes overlap only when their ranges cross on both axes at once, so texts that
        // merely stand above or beside each other pass.
        for (const glm::vec4& a : speed)
            for (const glm::vec4& b : signs)
                ASSERT_FALSE(a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w) << "frame " << frames << ": the speed over a gate's label";
    }
    // Hiding the speed the whole way would avoid every overlap, so it must also be readable in
    // more than half of the frames.
    EXPECT_GT(readable, frames / 2) << "the speed hid for most of the way to the gates";
}

TEST_F(RideViewTest, TheMenusDisplayHidesNeitherTheRiderNorTheGatesSigns) {
    // Where every authored level puts it: on the rider's line, ahead, at head height.
    std::string level = kJump;
    // Placed before the last closing brace of the text, which makes "display" one more member of
    // the outermost object. The leading comma is needed because "cameras" comes before it.
    level.insert(level.rfind('}'), R"(, "display": {"road": "a", "at": 7, "lane": 0, "height": 1.2})");
    Play(level);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    app->StepSeconds(1.0);
    // Start is not called here, so the camera is still the menu's, the shot in which the display
    // must not be in the way.
    ASSERT_EQ(manager()->gameState(), GS::InMenu);
    const Platform::Camera& camera = *Platform::Camera::main();
    Level* level3d = manager()->level();
    Platform::GameObject* display = level3d->fakeUpgrader();
    ASSERT_TRUE(display && display->activeInHierarchy());
    // One rectangle is drawn around all parts of the display, from the eight corners of each
    // part's bounds. It is at least as large as what is drawn, so a point outside it is certainly
    // not covered.
    glm::vec2 lo(1.0f), hi(0.0f);
    for (Platform::Renderer* part : display->GetComponentsInChildren<Platform::Renderer>())
        for (int corner = 0; corner < 8; ++corner) {
            const Platform::Bounds b = part->bounds();
            const glm::vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z);
            const glm::vec2 seen(camera.WorldToViewportPoint(p));
            lo = glm::min(lo, seen);
            hi = glm::max(hi, seen);
        }
    // Only the centre of the rectangle has to be in the picture. The depth of 1 is a filler that
    // satisfies InView's test for being in front.
    EXPECT_TRUE(InView(glm::vec3(0.5f * (lo + hi), 1.0f))) << "the display is in the shot";
    auto covers = [&](const glm::vec3& world) {
        const glm::vec2 seen(camera.WorldToViewportPoint(world));
        return seen.x > lo.x && seen.x < hi.x && seen.y > lo.y && seen.y < hi.y;
    };
    const glm::vec3 feet = level3d->player->movingWidth()->position();
    // Three heights up the rider's body, from about the waist to the top of the head, as a display
    // could hide one and leave the others clear.
    for (const float height : {0.8f, 1.3f, 1.7f}) EXPECT_FALSE(covers(feet + glm::vec3(0.0f, height, 0.0f))) << height;
    for (Portal* gate : level3d->gameObject()->GetComponentsInChildren<Portal>())
        EXPECT_FALSE(covers(gate->gainText()->transform()->position())) << "a gate's sign";
}

// The parameters are the level text, the start speed and how far ahead the road must stay in view.
// The text is passed by pointer, and the name generator below compares that pointer to pick the
// name of the case.
class RoadAheadTest : public RideViewTest,
                      public ::testing::WithParamInterface<std::tuple<const std::string*, int, float>> {};

TEST_P(RoadAheadTest, InBendsTheRoadAheadStaysInTheRideShot) {
    const auto [level, speed, reach] = GetParam();
    Play(*level, speed);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Start();
    PlayerController* rider = manager()->level()->player.get();
    const Platform::CameraBrain* brain = Platform::Camera::main()->GetComponent<Platform::CameraBrain>();
    // Waits until the rider moves and the blend from the menu shot is over, as only then is the
    // picture the ride shot's own.
    ASSERT_TRUE(app->StepUntil([&] { return rider->speed() > 0.0f && !brain->IsBlending(); }, 600));
    int checked = 0;
    // Stops at three quarters of the road, before the finish takes over the shot and while there
    // is still road ahead to look at.
    while (manager()->gameState() == GS::InGame && rider->walker()->normalizedT() < 0.75f) {
        app->Step(1);
        const Platform::BezierSpline* road = rider->currentSpline();
        const float t = rider->walker()->normalizedT();
        for (float ahead = 10.0f; ahead <= reach; ahead += 10.0f) {
            // A distance becomes a step along the curve by dividing by its length: on a road 200
            // long, 10 ahead adds 0.05 to the rider's place. The first point checked is 10 ahead
            // and the last is at the reach.
            const glm::vec3 seen = Platform::Camera::main()->WorldToViewportPoint(road->GetPoint(t + ahead / road->length()));
            EXPECT_TRUE(InView(seen, 0.05f)) << "at " << t << ": the road " << ahead << " ahead at " << seen.x;
        }
        const glm::vec3 body = Platform::Camera::main()->WorldToViewportPoint(rider->movingWidth()->position());
        // The margin of 0.2 is stricter than the road's: the rider must stay within the middle 0.6
        // of the picture in both directions.
        EXPECT_TRUE(InView(body, 0.2f)) << "at " << t << ": the rider at " << body.x;
        ++checked;
    }
    // If the ride had ended at once, the loop would have checked nothing and passed. More than a
    // second of frames is required.
    EXPECT_GT(checked, 60);
}

// Bends of the authored levels' kind at a middling speed, and tight ones at speed (the road
// 40 ahead is past the next bend there).
INSTANTIATE_TEST_SUITE_P(Bends, RoadAheadTest,
                         ::testing::Values(std::make_tuple(&kBends, 60, 40.0f), std::make_tuple(&kTightBends, 100, 30.0f)),
                         [](const auto& info) { return std::get<0>(info.param) == &kBends ? "Gentle" : "Tight"; });

TEST_F(RideViewTest, APraiseWordKeepsInsideThePictureUnderTheDisplayOnEveryScreen) {
    struct Case {
        int width, height;
        float fov; // the ride shot's, the stunt shot's
    };
    Play(kShort);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Platform::RenderSystem& render = app->engine().GetModule<Platform::RenderSystem>();
    // Two upright screens, one of them taller, then the narrower view on the first, then a wide
    // screen. A narrow view enlarges the word, and an upright screen leaves it less width.
    for (const Case c : {Case{540, 960, 60.0f}, Case{540, 1170, 60.0f}, Case{540, 960, 45.0f}, Case{1280, 720, 45.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(int(c.fov)));
        // The logical screen size and the render surface are set separately and have to agree, or
        // the projection and the layout would follow different shapes.
        Platform::Screen::SetSize(c.width, c.height);
        render.SetSurfaceSize(c.width, c.height);
        // The ride has not begun, so the start camera is the one in use, and changing its lens
        // imitates the other shots without playing up to them.
        manager()->level()->startVirtualCamera()->lens.fieldOfView = c.fov;
        FeedbackManager::Instance()->AddFeedback("Excellent!", Platform::Color::white, 1.0f);
        app->StepSeconds(0.3);
        // The world's labels are the word alone here: its glyphs in the scene's pass.
        const Platform::RenderFrame& frame = render.lastFrame();
        const Platform::ViewPass& pass = frame.passes.front();
        glm::vec2 lo(1.0f), hi(0.0f);
        int glyphs = 0;
        for (size_t i = pass.firstCommand; i < pass.firstCommand + pass.commandCount; ++i) {
            const Platform::DrawCommand& command = frame.commands[i];
            if (command.pipeline != Platform::Pipeline::QuadSdf) continue;
            for (uint32_t q = command.firstQuad * 4; q < (command.firstQuad + command.quadCount) * 4; ++q) {
                const glm::vec4 clip = pass.viewProjection * glm::vec4(frame.quads[q].position, 1.0f);
                // Clip space runs from -1 to 1 and the picture's shares from 0 to 1, so halving
                // and adding 0.5 converts them: -0.5 becomes 0.25.
                const glm::vec2 seen = 0.5f * glm::vec2(clip) / clip.w + 0.5f;
                lo = glm::min(lo, seen);
                hi = glm::max(hi, seen);
            }
            glyphs += int(command.quadCount);
        }
        // "Excellent!" has ten characters with one quad each. Any other count means that a letter
        // is missing or another label has entered the measured box.
        ASSERT_EQ(glyphs, 10);
        EXPECT_GT(lo.x, 0.02f) << "clipped at the left";
        EXPECT_LT(hi.x, 0.98f) << "clipped at the right";
        EXPECT_GT(hi.y - lo.y, 0.025f) << "big enough to read";
        const auto* canvas = Platform::GameObject::Find("Canvas")->GetComponent<Platform::UI::Canvas>();
        // The depth of the rows is in canvas units. The scale factor turns it into pixels and the
        // screen height into a share: 400 units at a scale of 0.5 on a height of 960 would cover
        // about 0.21.
        const float covered = kGamePanelTopRowsDepth * canvas->scaleFactor() / float(c.height);
        // Heights in the picture are counted from the bottom, so the rows at the top begin at 1
        // minus their share.
        EXPECT_LT(hi.y, 1.0f - covered) << "under the display's rows";
        EXPECT_GT(lo.y, 0.43f) << "above the rider";
    }
    // The size is set through a static call and not on this test's own objects, so a common
    // upright size is put back for whatever runs next.
    Platform::Screen::SetSize(1080, 1920);
}

TEST_F(RideViewTest, TheGatesComingShowUnderTheDisplayOnEveryScreen) {
    Play(kJump);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Platform::RenderSystem& render = app->engine().GetModule<Platform::RenderSystem>();
    const auto* canvas = Platform::GameObject::Find("Canvas")->GetComponent<Platform::UI::Canvas>();
    Start();
    PlayerController* rider = manager()->level()->player.get();
    const std::vector<Portal*> gates = manager()->level()->gameObject()->GetComponentsInChildren<Portal>();
    const Platform::CameraBrain* brain = Platform::Camera::main()->GetComponent<Platform::CameraBrain>();
    ASSERT_TRUE(app->StepUntil([&] { return rider->speed() > 0.0f && !brain->IsBlending(); }, 600)); // 8 before them
    for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(540, 1170), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Platform::Screen::SetSize(screen.x, screen.y);
        render.SetSurfaceSize(screen.x, screen.y);
        // One frame lets the camera and the canvas take on the new size before either is measured.
        // It also carries the rider a little closer to the gates for each screen.
        app->Step(1);
        const float covered = kGamePanelTopRowsDepth * canvas->scaleFactor() / float(screen.y);
        for (const Portal* gate : gates) {
            // The panel's top edge, across its middle.
            const Platform::Bounds panel = gate->bg()->bounds();
            const glm::vec3 top(panel.center.x, panel.max().y, panel.center.z);
            const glm::vec3 seen = Platform::Camera::main()->WorldToViewportPoint(top);
            EXPECT_TRUE(InView(seen)) << gate->gainText()->text();
            EXPECT_LT(seen.y, 1.0f - covered) << gate->gainText()->text() << "'s panel under the display's rows";
        }
    }
    Platform::Screen::SetSize(1080, 1920);
}

// The view keeps its base width up to the first speed, widens until the full speed and stays
// there: 15 gives the base, and 300 gives no more than the full speed does.
TEST(SpeedViewRule, TheViewWidensFromItsSpeedToItsFullWidth) {
    const float base = 60.0f;
    EXPECT_FLOAT_EQ(SpeedView::TargetFov(base, 15.0f), base);
    EXPECT_FLOAT_EQ(SpeedView::TargetFov(base, SpeedView::kFromSpeed), base);
    EXPECT_FLOAT_EQ(SpeedView::TargetFov(base, SpeedView::kFullSpeed), base + SpeedView::kExtraFov);
    EXPECT_FLOAT_EQ(SpeedView::TargetFov(base, 300.0f), base + SpeedView::kExtraFov);
    float last = base;
    // Steps of 10 through the widening range, each compared with the one before, so a dip between
    // the two ends would show.
    for (float speed = SpeedView::kFromSpeed; speed <= SpeedView::kFullSpeed; speed += 10.0f) {
        EXPECT_GE(SpeedView::TargetFov(base, speed), last) << speed;
        last = SpeedView::TargetFov(base, speed);
    }
}

TEST_F(RideViewTest, TheRideCameraWidensAtSpeedAndNarrowsAgain) {
    Play(kLong);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    Level* level = manager()->level();
    Platform::VirtualCamera* ride = level->levelVirtualCamera();
    // Read before the ride starts, because the widening is written into this same lens field and
    // the authored value could not be recovered from it later.
    const float authored = ride->lens.fieldOfView;
    Start();
    ASSERT_TRUE(app->StepUntil([level] { return level->player->speed() > 0.0f; }, 600)); // riding
    app->StepSeconds(0.5);
    EXPECT_NEAR(ride->lens.fieldOfView, authored, 0.01f); // at the start speed
    level->player->SetSpeed(SpeedView::kFullSpeed, true);
    app->StepSeconds(0.1);
    // A tenth of a second in, the view must be more than 1 above where it began and more than 1
    // short of its goal, which rules out both no reaction and a jump.
    EXPECT_GT(ride->lens.fieldOfView, authored + 1.0f);
    EXPECT_LT(ride->lens.fieldOfView, authored + SpeedView::kExtraFov - 1.0f); // eased, not a jump
    app->StepSeconds(SpeedView::kEaseSeconds * 2.0f);
    EXPECT_NEAR(ride->lens.fieldOfView, authored + SpeedView::kExtraFov, 0.5f);
    // Back at a low speed the view has to return to the authored width, so the widening must be
    // counted from that width each time and not added up.
    level->player->SetSpeed(20.0f, true);
    app->StepSeconds(SpeedView::kEaseSeconds * 2.0f);
    EXPECT_NEAR(ride->lens.fieldOfView, authored, 0.5f);
}

TEST_F(RideViewTest, GatesSideBySideReadAsTwoChoicesEachLabelInItsPanel) {
    // Long labels side by side ("+999" beside "/1.5" reads as one formula when they touch).
    std::string level = kJump;
    // This has to match the level text character for character, with its line break and the spaces
    // after it. The check below fails if that text has changed, where a failed search would
    // otherwise go straight into the replacement.
    const std::string authored = R"("gates": [{"road": "a", "at": 8, "side": "left", "type": "Addition", "gain": 30},
            {"road": "a", "at": 8, "side": "right", "type": "Addition", "gain": 20}],)";
    ASSERT_NE(level.find(authored), std::string::npos);
    level.replace(level.find(authored), authored.size(),
                  R"("gates": [{"road": "a", "at": 8, "side": "left", "type": "Addition", "gain": 999},
            {"road": "a", "at": 8, "side": "right", "type": "Division", "gain": 1.5}],)");
    Play(level);
    ASSERT_TRUE(app->StepUntil([this] { return manager() && manager()->level() && !manager()->inLoading(); }, 600));
    const std::vector<Portal*> gates = manager()->level()->gameObject()->GetComponentsInChildren<Portal>();
    ASSERT_EQ(gates.size(), 2u);
    float panelEdge[2][2];
    for (size_t i = 0; i < 2; ++i) {
        const Platform::Bounds panel = gates[i]->bg()->bounds();
        const Platform::TextLabel3D* label = gates[i]->gainText();
        // A label wider than its limit is drawn at the limit, and a limit of 0 means there is
        // none: width 3 with limit 2 gives 2, and width 3 with limit 0 stays 3.
        const float drawn = label->maxWidth() > 0.0f ? std::min(label->width(), label->maxWidth()) : label->width();
        // The gates stand on a straight stretch along z, so left and right are simply x. The text
        // is taken as centred on its transform, half its width to each side.
        const float middle = label->transform()->position().x;
        EXPECT_LT(middle + 0.5f * drawn, panel.max().x) << label->text() << " spills out of its panel";
        EXPECT_GT(middle - 0.5f * drawn, panel.min().x) << label->text() << " spills out of its panel";
        panelEdge[i][0] = panel.min().x;
        panelEdge[i][1] = panel.max().x;
    }
    // Works whichever gate is on the left. Panels from -3 to -0.3 and from 0.3 to 3 give 0.6 one
    // way and -6 the other, and the larger is the real gap. Overlapping panels give a negative
    // result both ways.
    const float gap = std::max(panelEdge[1][0] - panelEdge[0][1], panelEdge[0][0] - panelEdge[1][1]);
    EXPECT_GT(gap, 0.2f) << "the two panels touch";
}

} // namespace
