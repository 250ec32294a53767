#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo::UI {
class AUIManager;
}

namespace Brindo::Scene {

// Base of the scene controllers, one per scene. When created it checks that the
// application manager is there (else the app goes back to the scene at build index 0,
// which holds it), then registers with it; it tells when its scene is ready.
class ASceneManager : public Platform::Behaviour {
public:
    // The game's scenes; the member names are the scene names.
    enum class Scene : int32_t { InitScene = 0, MainScene = 1 };

    static std::string_view SceneName(Scene scene);

    // Raised when a controller declares its scene ready.
    static inline Platform::Event<> onSceneReady;

    // Authored: the scene's interface manager (may be empty).
    Platform::Ref<UI::AUIManager> m_UIManager;

    virtual UI::AUIManager* UI() const { return m_UIManager.get(); }

    void SetSceneReady() { onSceneReady.Raise(); }
    virtual void OnQuit() {}

    void Awake() override;
    void Start() override {}

    // False when the controller found no application manager and sent the app back to
    // the first scene.
    bool registered() const { return m_registered; }

protected:
    // Gives the interface manager this controller; the interface layer's controllers
    // (which know the manager's type) do it.
    virtual void ConnectUI() {}

private:
    bool m_registered = false;
};

} // namespace Brindo::Scene
