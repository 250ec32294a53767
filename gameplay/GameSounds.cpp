#include "gameplay/GameSounds.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace Brindo {

void GameSounds::Awake() {
    m_effects = gameObject()->AddComponent<AudioSource>();
    m_effects->outputGroup = "Sfx";
    m_music = gameObject()->AddComponent<AudioSource>();
    m_music->outputGroup = "Music";
    m_music->clip = AudioClips::Get("music");
    m_music->loop = true;
    m_music->volume = 0.5f;
    m_coin = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { Play("coin", 0.7f); });
    m_key = CollectibleKey::onKeyCollected.Subscribe([this] { Play("key"); });
    m_end = GameManager::onLevelEnd.Subscribe([this](bool won) {
        if (won) Play("win");
    });
}

void GameSounds::Start() { m_music->Play(); }

void GameSounds::Update() {
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    PlayerController* rider = level ? level->player.get() : nullptr;
    if (rider != m_rider.get()) { // a new level: start from its rider's state
        m_rider = rider;
        if (rider) {
            m_lastSpeed = rider->speed();
            m_wasInAir = rider->inAir();
            m_wasCrashed = rider->crashed();
        }
        return;
    }
    if (!rider) return;
    if (rider->crashed() && !m_wasCrashed) Play("crash");
    if (rider->inAir() && !m_wasInAir && !rider->crashed()) Play("whoosh", 0.8f);
    // Gates change the speed in one step; the speed also jumps when play starts, which is
    // not a gate, so only changes while riding count.
    const float speed = rider->speed();
    if (m_lastSpeed > 0.0f && speed != m_lastSpeed && !rider->crashed())
        Play(speed > m_lastSpeed ? "gate_bonus" : "gate_malus", 0.8f);
    m_lastSpeed = speed;
    m_wasInAir = rider->inAir();
    m_wasCrashed = rider->crashed();
}

void GameSounds::Play(const char* clip, float volume) { m_effects->PlayOneShot(AudioClips::Get(clip), volume); }

} // namespace Brindo
