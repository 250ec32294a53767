#pragma once
#include <memory>
#include <string>

#include "data/GameConfigGroups.h"
#include "platform/core/Event.h"

namespace Brindo {

class GameAssets;

// The configuration: six authored groups and a one-shot readiness signal.
class GameConfig {
public:
    static constexpr const char* FILENAME = "game_config.json";

    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;
    UISettings ui;
    ProgressionSettings meta;
    ThemeSettings theme;

    // Callbacks run once, in the order added, when initialization completes. Components
    // test isInitialized() first: after that, nothing added here runs.
    Platform::Event<> onInitialized;

    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Reads the authored file; throws ConfigError naming the file and the field at fault.
    static std::unique_ptr<GameConfig> LoadFile(const std::string& path);
    // Checks the values that depend on the catalogue (the first chest item, the selected
    // theme); throws ConfigError naming this configuration's file.
    void Validate(const GameAssets& assets) const;

    void Inititialize();
    void OnRemoteSettingsUpdate();
    // Removes the remote-settings handler (the asset being disabled or unloaded).
    void OnDisable();

    bool isInitialized() const { return m_isInitialized; }
    void isInitialized(bool value) { m_isInitialized = value; }

    const std::string& sourceFile() const { return m_sourceFile; }

private:
    bool m_isInitialized = false;
    std::string m_sourceFile = FILENAME;
    Platform::Subscription m_remoteSettingsSubscription;
};

} // namespace Brindo
