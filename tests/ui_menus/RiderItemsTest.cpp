// What the save has equipped is what the rider wears, rides and trails in play, and every
// item's icon is drawn from its model.
#include "MenuFixture.h"

#include <set>

#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/RenderTarget.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "scenes/RiderTemplate.h"

using namespace Brindo;

namespace {

// Compares what the save names with what the rider's object tree holds, looking parts up by their
// path under the model. Equip() has to run before Boot(), because the game reads the save as it
// starts. The second test starts without a prepared save, then goes through the whole catalogue to
// check that the icons share one picture and that no two use the same cell.
class RiderItemsTest : public MenuFixture {
protected:
    // A save with these items owned and equipped: outfit, vehicle, trail.
    static void Equip(int32_t outfit, int32_t vehicle, int32_t trail) {
        SavedDatas record;
        for (int32_t item : {outfit, vehicle, trail}) {
            UnlockableContentData data;
            // One entry is made for each category, in the order outfit, vehicle, trail. Equip(11,
            // 13, 3) gives the lists {11}, {13} and {3}; an item 0 is equipped without being
            // listed.
            if (item != 0) data.unlockedContentList.push_back(item);
            data.currentUnlockableContentID = item;
            record.unlockableContentDataList.push_back(data);
        }
        ASSERT_TRUE(SavedDatas::SaveDatas(record));
    }
    static Platform::Transform* Rider() {
        // Null until a level with a player exists, so a test can check for the rider before it
        // uses Part(), which needs one.
        const Level* level = game() ? game()->level() : nullptr;
        return level && level->player ? level->player->transform() : nullptr;
    }
    static Platform::Transform* Part(std::string_view path) {
        return Rider()->Find(std::string(RiderTemplate::kModel) + "/" + std::string(path));
    }
};

TEST_F(RiderItemsTest, TheRiderWearsRidesAndTrailsTheEquippedItems) {
    // The viking outfit's horns, the rocket bike's boosters, the hearts.
    Equip(11, 13, 3);
    // Without the daily gift nothing has to be claimed before the start button can be tapped.
    Boot([](GameConfig& c, GameAssets&) { c.application.enableDailyGift = false; });
    ASSERT_NE(Rider(), nullptr);
    EXPECT_NE(Part("Trick/Rider/Pelvis/Spine/Head/Horn"), nullptr);
    EXPECT_NE(Part("Trick/Bike/HeadTube/Whip/Rocket"), nullptr);
    EXPECT_NE(Part("Trick/Bike/HeadTube/Fork/FrontWheel"), nullptr) << "the wheels the ride turns";
    EXPECT_NE(Part("Trick/Bike/BikeCollider"), nullptr) << "the ragdoll's bike";
    // The trail hangs from the rider itself and not from the model, so Part() would not find it.
    auto* trail = Rider()->Find(RiderTemplate::kItemTrail)->gameObject()->GetComponent<Platform::ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->material->name(), "trail_hearts");

    // The trail runs only while the rider rides.
    app->StepSeconds(0.5);
    EXPECT_FALSE(trail->isPlaying());
    Settle();
    Tap(std::string(ButtonNames::kStart));
    ASSERT_TRUE(app->StepUntil([&] { return trail->isPlaying(); }, 300));
    // Playing does not yet mean that particles exist; half a second gives the first ones time to
    // appear.
    app->StepSeconds(0.5);
    EXPECT_GT(trail->particleCount(), 0u);
}

TEST_F(RiderItemsTest, AFirstStartRidesTheFirstItemsAndEveryIconIsACellOfTheModelsPicture) {
    Boot();
    // The pedal belongs to the first vehicle and the horn to another outfit, so one must be there
    // and the other must not.
    EXPECT_NE(Part("Trick/Bike/HeadTube/Whip/Crank/Pedal"), nullptr);
    EXPECT_EQ(Part("Trick/Rider/Pelvis/Spine/Head/Horn"), nullptr);

    const Platform::RenderTarget* picture = nullptr;
    std::set<std::pair<int, int>> cells;
    int icons = 0;
    for (const UnlockableContentInfo& category : ApplicationManager::assets().unlockableContentInfoArray)
        for (const UnlockableContent& item : category.unlockableContentArray) {
            const Platform::Sprite* icon = Platform::SpriteAtlas::Get(item.icon);
            ASSERT_NE(icon, nullptr) << item.icon;
            ASSERT_NE(icon->target, nullptr) << item.icon << " is drawn from its model";
            // The first icon's picture is the measure for the rest: each later icon must point to
            // the same one.
            if (!picture) picture = icon->target.get();
            EXPECT_EQ(icon->target.get(), picture) << item.icon;
            // insert() reports false for a pair already in the set, so two icons at the same x and
            // y fail here with the second one's name.
            EXPECT_TRUE(cells.insert({icon->x, icon->y}).second) << item.icon << " shares a cell";
            ++icons;
        }
    // Three categories of twelve make 36. The count also fails if the catalogue is empty, where
    // the loops would have checked nothing.
    EXPECT_GE(icons, 36) << "twelve items a category at least";
    EXPECT_EQ(Platform::GameObject::Find("ItemIconStudio"), nullptr) << "the models go after the first frame";
}

} // namespace
