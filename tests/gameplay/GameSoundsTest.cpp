#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/GameSounds.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

TEST(GameSounds, MusicLoopsAndPickupsAndWinsPlayEffects) {
    HeadlessApp app;
    GameObject::Create("Sounds")->AddComponent<Brindo::GameSounds>();
    app.Step();
    auto& audio = app.engine().GetModule<AudioSystem>();
    EXPECT_EQ(audio.voiceCount(), 1); // the music
    Brindo::CollectibleSoftCurrency::onSoftCurrencyCollected.Raise();
    Brindo::CollectibleKey::onKeyCollected.Raise();
    Brindo::GameManager::onLevelEnd.Raise(false); // a loss has no jingle
    EXPECT_EQ(audio.voiceCount(), 3);
    Brindo::GameManager::onLevelEnd.Raise(true);
    EXPECT_EQ(audio.voiceCount(), 4);
    app.StepSeconds(2.0);
    EXPECT_EQ(audio.voiceCount(), 1); // effects end, the music goes on
}
