// The shop's 3D preview: its camera, the turntable under the finger and by itself, the
// items placed and spawned on the stage, and the character in what is equipped.
#include "ShopFixture.h"

#include <cmath>


#include "data/ShopPreviewContainer.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/Time.h"
#include "platform/math/Layers.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/shop/ShopPreviewCharacter.h"

using namespace Brindo;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShopPreviewTest : public ShopFixture {
protected:
    static ShopPreviewContainer& stage() { return *shop()->m_shopPreviewContainer; }
    static Platform::Transform& camera() { return *stage().previewCameraTfm; }
    static const Platform::Transform& target(int tab) { return *stage().camTargetTfmArray[size_t(tab)]; }
    static bool CameraAt(int tab) {
        return glm::length(camera().position() - target(tab).position()) < 1e-3f &&
               std::abs(glm::dot(camera().rotation(), target(tab).rotation())) > 0.9999f;
    }
    static float Yaw(const Platform::Transform& t) { return t.localEulerAngles().y; }
    // Drags over the preview by `pixels`, a frame per step, and lets go.
    void DragPreview(glm::vec2 pixels, int steps = 6) {
        const Platform::Rect r = shop()->m_slideAreaPreview->rectTransform()->screenRect();
        glm::vec2 at(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
        Platform::Input::PointerDown(Platform::Input::kMouse, at);
        app->Step();
        for (int i = 0; i < steps; ++i) {
            at += pixels / float(steps);
            Platform::Input::PointerMove(Platform::Input::kMouse, at);
            app->Step();
        }
        Platform::Input::PointerUp(Platform::Input::kMouse, at);
        app->Step();
    }
    // Steps until the effect stand gets a new copy; the seconds it took, or -1.
    // Seconds until the effect is spawned: a new copy placed, or the placed one played anew.
    double UntilNextSpawn(double maxSeconds) {
        const Platform::GameObject* before = shop()->placedPreviewItem(2);
        const auto played = [](const Platform::GameObject* copy) {
            const auto* ps = copy ? copy->GetComponent<Platform::ParticleSystem>() : nullptr;
            return ps ? ps->time() : 0.0f;
        };
        float last = played(before);
        const double start = Platform::Time::time();
        const bool spawned = app->StepUntil(
            [&] {
                const Platform::GameObject* now = shop()->placedPreviewItem(2);
                const float t = played(now);
                const bool anew = now != before || t < last;
                last = t;
                return anew;
            },
            int(maxSeconds * 60.0) + 2);
        return spawned ? Platform::Time::time() - start : -1.0;
    }
};

TEST_F(ShopPreviewTest, TheCameraMovesAtOnceBetweenWornCategoriesAndIsAnimatedOtherwise) {
    // Two categories worn by the character, then the effects.
    OpenShop([](GameConfig&, GameAssets& assets) {
        assets.unlockableContentInfoArray[1].unlockableContentInstantiationType = UnlockableContentInstantiationType::ON_CHARACTER;
    });
    EXPECT_TRUE(CameraAt(0)) << "placed at once when the shop shows";
    struct Case {
        int to;
        bool instant;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{2, false}, Case{1, false}}) {
        SCOPED_TRACE(c.to);
        Tap(std::string(ButtonNames::kShopTab) + std::to_string(c.to));
        EXPECT_EQ(CameraAt(c.to), c.instant);
        app->StepSeconds(stage().camTweenDuration + 0.05);
        EXPECT_TRUE(CameraAt(c.to));
    }
}

TEST_F(ShopPreviewTest, ADragTurnsTheTurntableBothWaysAlikeAndItTurnsByItselfAfterAPause) {
    OpenShop();
    Platform::Transform* turntable = shop()->currentRotTfm();
    ASSERT_EQ(turntable, stage().charaPreviewRotTfm.get());
    const float autoYaw = Yaw(*turntable);
    app->Step();
    EXPECT_NE(Yaw(*turntable), autoYaw) << "turning by itself from the start";

    // Rightward and upward drags of the same length turn it by the same angle, against
    // the finger; the turn is the drag in world units times the sensitivity.
    const float expected = -96.0f / float(Platform::Screen::height()) * 10.0f * shop()->m_previewRotSensitivity;
    for (glm::vec2 drag : {glm::vec2(96.0f, 0.0f), glm::vec2(0.0f, 96.0f)}) {
        const float before = Yaw(*turntable);
        DragPreview(drag);
        EXPECT_NEAR(std::remainder(Yaw(*turntable) - before, 360.0f), expected, 1.0f) << drag.x;
        EXPECT_NEAR(turntable->localEulerAngles().x, 0.0f, 1e-3f) << "about the vertical only";
    }
    // Still for the pause after the drag, then turning again.
    const glm::quat still = turntable->localRotation();
    app->StepSeconds(shop()->m_autoRotDelay - 0.1);
    EXPECT_FLOAT_EQ(std::abs(glm::dot(still, turntable->localRotation())), 1.0f);
    app->StepSeconds(0.3);
    EXPECT_LT(std::abs(glm::dot(still, turntable->localRotation())), 0.99999f);
}

TEST_F(ShopPreviewTest, EachTabTurnsItsOwnTurntableAndSquaresTheOthersWhileAPageChangeKeepsItsTurn) {
    OpenShop();
    Platform::Transform* character = stage().charaPreviewRotTfm.get();
    Platform::Transform* vehicles = stage().notOnCharacterItemPreviewRotTfmArray[1].get();
    const auto square = [](const Platform::Transform* t) { return std::abs(t->localRotation().w) > 0.99999f; };
    struct Case {
        int tab;
        Platform::Transform* turning;
        Platform::Transform* squared;
    };
    for (const Case& c : {Case{1, vehicles, character}, Case{0, character, vehicles}}) {
        SCOPED_TRACE(c.tab);
        app->StepSeconds(1.0);
        ASSERT_FALSE(square(c.squared)) << "turned while its tab showed";
        Tap(std::string(ButtonNames::kShopTab) + std::to_string(c.tab));
        EXPECT_EQ(shop()->currentRotTfm(), c.turning);
        EXPECT_TRUE(square(c.squared));
        app->StepSeconds(1.0);
        const glm::quat turned = c.turning->localRotation();
        ASSERT_FALSE(square(c.turning));
        shop()->OnClickRightArrow();
        EXPECT_EQ(shop()->currentPageIndex(), 1);
        EXPECT_FLOAT_EQ(std::abs(glm::dot(turned, c.turning->localRotation())), 1.0f) << "another page, the same turn";
        shop()->OnClickLeftArrow();
    }
}

TEST_F(ShopPreviewTest, AnEffectIsSpawnedAfterItsFirstDelayThenEveryPeriodAndAgainAtOnceWhenAsked) {
    OpenShop();
    Own(2, {1, 2});
    Tap(std::string(ButtonNames::kShopTab) + "2");
    const double first = UntilNextSpawn(4.0);
    EXPECT_NEAR(first, ShopPanel::kFxFirstDelay + shop()->m_previewFxSpawnFrq, 2.5 * kFrame);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(UntilNextSpawn(4.0), shop()->m_previewFxSpawnFrq, 2.5 * kFrame) << i;
    // An equip spawns the new effect on the next frame; so does a click on the shown one.
    Tap(PageButton(Item(2, 1))->gameObject()->name());
    EXPECT_LE(UntilNextSpawn(0.1), 2.5 * kFrame);
    EXPECT_EQ(shop()->placedPreviewItem(2)->name(), Item(2, 1).contentToLoad);
    Tap(PageButton(Item(2, 1))->gameObject()->name());
    EXPECT_LE(UntilNextSpawn(0.1), 2.5 * kFrame);
    // A copy that has played switches itself off and is played again later, instead of a new
    // one; the copies of the effect equipped before go once done.
    const Platform::Transform* place = shop()->placedPreviewItem(2)->transform()->parent();
    Platform::Ref<Platform::GameObject> copy = shop()->placedPreviewItem(2);
    app->StepSeconds(3.0);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf()) << "switched off once played";
    for (int i = 0; i < 3; ++i) ASSERT_GT(UntilNextSpawn(4.0), 0.0) << i;
    EXPECT_LE(place->childCount(), 2) << "copies played again, none of the first effect left";
    EXPECT_EQ(shop()->placedPreviewItem(2)->name(), Item(2, 1).contentToLoad);

    // Leaving the tab ends the sequence; the stage and the copies go with the shop.
    Tap(std::string(ButtonNames::kShopTab) + "0");
    app->Step(2);
    EXPECT_FALSE(shop()->fxCoroutineActive());
    Tap(std::string(ButtonNames::kShopHome));
    Settle();
    EXPECT_FALSE(stage().gameObject()->activeSelf());
}

TEST_F(ShopPreviewTest, AnEquipOnTheVehiclesTabReplacesThePlacedVehicleAndPlaysTheEquipEffect) {
    OpenShop();
    Own(1, {3});
    Tap(std::string(ButtonNames::kShopTab) + "1");
    app->Step(2);
    Platform::Ref<Platform::GameObject> shown = shop()->placedPreviewItem(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name(), Item(1, 0).contentToLoad);
    EXPECT_EQ(shown->layer(), Platform::Layers::NameToLayer(ShopPanel::kShopLayerName)) << "on the preview's layer";
    Tap(PageButton(Item(1, 3))->gameObject()->name());
    app->Step(2);
    EXPECT_FALSE(shown);
    ASSERT_NE(shop()->placedPreviewItem(1), nullptr);
    EXPECT_EQ(shop()->placedPreviewItem(1)->name(), Item(1, 3).contentToLoad);
    EXPECT_TRUE(shop()->m_equipPS->IsEmittingOrAlive());
}

TEST_F(ShopPreviewTest, ThePreviewCharacterWearsAndRidesWhatIsEquipped) {
    OpenShop();
    auto* showcase = stage().charaPreviewRotTfm->gameObject()->GetComponent<Scene::MainScene::UI::ShopPreviewCharacter>();
    ASSERT_NE(showcase, nullptr);
    const auto find = [&](std::string_view path) { return showcase->character()->transform()->Find(path); };
    EXPECT_EQ(find("Model/Trick/Rider/Pelvis/Spine/Head/Band"), nullptr);
    Own(0, {4});
    Own(1, {3});
    Rebuild();
    Tap(PageButton(Item(0, 4))->gameObject()->name());  // the ninja's headband
    app->Step();
    EXPECT_NE(find("Model/Trick/Rider/Pelvis/Spine/Head/Band"), nullptr);
    Tap(std::string(ButtonNames::kShopTab) + "1");
    Tap(PageButton(Item(1, 3))->gameObject()->name());  // the cruiser's basket
    app->Step();
    EXPECT_NE(find("Model/Trick/Bike/HeadTube/Fork/Basket"), nullptr);
    EXPECT_EQ(showcase->character()->layer(), Platform::Layers::NameToLayer(ShopPanel::kShopLayerName));
}

} // namespace
