/*
 * Plays a sound for each game event it subscribes to, over a looping music track. Awake sets up
 * two audio sources and the subscriptions, and Start begins the music and a coroutine that
 * prepares the effects. Handlers pass a clip name to Play, which looks up both the clip and its
 * volume in GameClips.
 */
#include "gameplay/GameSounds.h"

#include "gameplay/GameClips.h"
#include "gameplay/GameManager.h"
#include "gameplay/Water.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Portal.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace Brindo {
namespace {
// The music is not listed, since Awake fetches it itself.
constexpr std::string_view kEffects[] = {GameClips::kCoin,      GameClips::kKey,    GameClips::kGateBonus,
                                         GameClips::kGateMalus, GameClips::kWhoosh, GameClips::kTrick,
                                         GameClips::kLanding,   GameClips::kCrash,  GameClips::kSplash,
                                         GameClips::kWin};
} // namespace

void GameSounds::Awake() {
    // Created before the subscriptions below, because their handlers use m_effects without a null
    // check.
    m_effects = gameObject()->AddComponent<AudioSource>();
    m_effects->outputGroup = "Sfx";
    m_music = gameObject()->AddComponent<AudioSource>();
    m_music->outputGroup = "Music";
    m_music->clip = GameClips::Get(GameClips::kMusic);
    m_music->loop = true;
    m_music->volume = GameClips::Volume(GameClips::kMusic);
    m_coin = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { Play(GameClips::kCoin); });
    m_key = CollectibleKey::onKeyCollected.Subscribe([this] { Play(GameClips::kKey); });
    m_end = GameManager::onLevelEnd.Subscribe([this](bool won) {
        // A lost level plays nothing here.
        if (won) Play(GameClips::kWin);
    });
    m_gate = Portal::onPortalConsumed.Subscribe([this](float before, float after) { OnGate(before, after); });
    m_jump = PlayerController::onPlayerJumped.Subscribe([this] { Play(GameClips::kWhoosh); });
    m_trick = PlayerController::onPlayerTrick.Subscribe([this] { Play(GameClips::kTrick); });
    m_landing = PlayerController::onPlayerLanded.Subscribe([this] { Play(GameClips::kLanding); });
    m_crash = PlayerController::onPlayerCrashed.Subscribe([this] { Play(GameClips::kCrash); });
    m_splash = Water::onRiderSplashed.Subscribe([this] { Play(GameClips::kSplash); });
}

void GameSounds::Start() {
    m_music->Play();
    StartCoroutine(MakeEffectsCR());
}

Coroutine GameSounds::MakeEffectsCR() {
    for (std::string_view name : kEffects) {
        // Waiting before each clip spreads the ten over ten frames. A sound asked for sooner still
        // plays: Play has Get make it on the spot, and this loop then finds it in the cache.
        co_await NextFrame{};
        GameClips::Get(name);
    }
}

void GameSounds::OnGate(float before, float after) {
    // A gate that leaves the speed as it was makes no sound.
    if (after != before) Play(after > before ? GameClips::kGateBonus : GameClips::kGateMalus);
}

void GameSounds::Play(std::string_view clip) { m_effects->PlayOneShot(GameClips::Get(clip), GameClips::Volume(clip)); }

} // namespace Brindo
