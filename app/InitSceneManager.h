#pragma once
#include <string>

#include "app/ASceneManager.h"

namespace Brindo::Scene {

// The first scene's controller: once the application manager has finished its load
// sequence (its clock is set), it loads the main scene, or the scene chosen instead.
class InitSceneManager : public ASceneManager {
public:
    // The scene after start-up; empty for the main scene.
    static void SetNextScene(std::string name) { s_nextScene = std::move(name); }
    static const std::string& nextScene() { return s_nextScene; }

    void Update() override;

private:
    static inline std::string s_nextScene;
    bool m_requested = false;
};

} // namespace Brindo::Scene
