/*
 * Polls two keys each frame: one toggles the overlay, the other reloads the current level. Install
 * puts the component on an object kept across scene loads and creates the overlay it drives.
 * ReloadLevel is static and goes through the game manager's instance, so it needs no installed
 * DevKeys.
 */
#include "runner/DevKeys.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "runner/DevOverlay.h"
#include "scenes/LevelBuilder.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/MainSceneUIManager.h"

namespace Runner {
namespace {
// The main scene's interface, which holds its interface manager (scenes/MainScene.cpp).
constexpr const char* kInterfaceCanvas = "Canvas";
} // namespace

DevKeys* DevKeys::Install() {
    Platform::GameObject* go = Platform::GameObject::Create("DevKeys");
    Platform::GameObject::DontDestroyOnLoad(go);
    auto* keys = go->AddComponent<DevKeys>();
    keys->m_overlay = Platform::Ref<DevOverlay>(DevOverlay::Create());
    return keys;
}

void DevKeys::Update() {
    if (Platform::Input::GetKeyDown(Platform::InputKey::Overlay))
        if (DevOverlay* overlay = m_overlay.get()) overlay->Toggle();
    if (Platform::Input::GetKeyDown(Platform::InputKey::Reload)) ReloadLevel();
}

bool DevKeys::ReloadLevel() {
    Brindo::GameManager* game = Brindo::GameManager::Instance();
    if (!game || !game->level()) return false;
    // Comes before the load, which could otherwise be served from the builder's cache instead of
    // the file.
    Brindo::LevelBuilder::ClearCache();
    const int index = game->currentLevelIndex();
    Platform::Log::Info("Reloading level " + std::to_string(index + 1) + " from its file");
    // The index is copied now, so the level loaded is the one current at the key press. The
    // manager is looked up again inside, because the fade may run this after ReloadLevel has
    // returned.
    const auto reload = [index] {
        if (Brindo::GameManager* manager = Brindo::GameManager::Instance()) manager->LoadLevelWithIndex(index);
    };
    if (game->gameState() == Brindo::GameManager::GameState::InMenu) {
        reload();
        return true;
    }
    // A ride, its end or the shop: back to the menu behind the fade, and the level anew.
    Platform::GameObject* canvas = Platform::GameObject::Find(kInterfaceCanvas);
    auto* ui = canvas ? canvas->GetComponent<Brindo::UI::MainSceneUIManager>() : nullptr;
    const Brindo::UI::AUIPanel* root = ui ? ui->rootPanel() : nullptr;
    // Without a canvas, an interface manager or a root panel there is nothing to fade to, so the
    // level is loaded directly.
    if (!root) {
        reload();
        return true;
    }
    // The load travels with the fade as its callback; the true returned below says that a reload
    // was asked for, not that it is finished.
    ui->OpenPanelWithFade(root->GetType(), reload, 0.0f, false, true);
    return true;
}

} // namespace Runner
