/*
 * Checks that loading the init scene by name brings up an ApplicationManager with reward offers
 * on; scene data and registration must come first, and the two steps let its start and launch
 * check run.
 */
#include "AppFixture.h"
#include "app/SceneNames.h"
#include "platform/core/GameObject.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"

using namespace Brindo;

class InitSceneTest : public AppFixture {};

TEST_F(InitSceneTest, HoldsTheApplicationManagerWithRewardOffers) {
    LoadInitSceneData();
    RegisterScenes();
    ASSERT_TRUE(app->LoadScene(Brindo::SceneNames::kInitScene));
    app->Step(2);
    ApplicationManager* manager = ApplicationManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Platform::GameObject::Find("ApplicationManager"), manager->gameObject());
    EXPECT_TRUE(manager->isRewardedAvailable());
    EXPECT_TRUE(ApplicationManager::canWatchRewardedVideo());
    EXPECT_TRUE(ApplicationManager::utcInitialized());
}
