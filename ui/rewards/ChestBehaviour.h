#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class Animator;
class ParticleSystem;
}
namespace Platform::UI {
class Image;
class Text;
}
namespace Brindo {
struct UnlockableContent;
}
namespace Brindo::UI {
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// One chest of the chest room: idles until a key opens it, then shows its coins or its item.
class ChestBehaviour : public Platform::Behaviour {
public:
    enum class RewardType : int32_t { NONE = 0, ITEM = 1, SOFTCURRENCY = 2 };

    static constexpr const char* kIdle = "idle";
    static constexpr const char* kOpenCoins = "open_coins";
    static constexpr const char* kOpenSkin = "open_skin";

    // Raised with the chest when its button is clicked.
    Platform::Event<ChestBehaviour*> onClick;

    // ---- authored ----
    Platform::Ref<Platform::Animator> m_animator;
    Platform::Ref<Brindo::UI::PushButton> m_button;
    Platform::Ref<Platform::UI::Text> m_coinsText;
    Platform::Ref<Platform::UI::Image> m_skinImage;
    Platform::Ref<Platform::ParticleSystem> m_openPS;  // may be empty: bursts when it opens

    void Init(bool isBestReward, int32_t coinsAmount);
    void Init(bool isBestReward, const UnlockableContent* skin);
    // Opens it: its button goes and it shows what it holds.
    void Reveal();
    void SetInteractable(bool interactable);

    RewardType rewardType() const { return m_rewardType; }
    bool isRevealed() const { return m_revealed; }
    bool isBestReward() const { return m_isBestReward; }
    const UnlockableContent* skin() const { return m_skin; }
    int32_t coins() const { return m_coins; }

    void Awake() override;
    void OnDestroy() override;

private:
    void InitCommon();

    RewardType m_rewardType = RewardType::NONE;
    bool m_revealed = false;
    bool m_isBestReward = false;
    const UnlockableContent* m_skin = nullptr;
    int32_t m_coins = 0;
    Platform::Subscription m_click;
};

} // namespace Brindo::Scene::MainScene::UI
