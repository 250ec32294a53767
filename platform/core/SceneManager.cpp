/*
 * Keeps the registered scenes in one list and turns a name or build index into a load request to
 * the engine. Scenes must be registered before they are asked for; the request only passes the
 * entry on, and the active scene is read back from the engine.
 */
#include "platform/core/SceneManager.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {
// Built on first use, so Register works even from another file's static initialiser.
std::vector<SceneInfo>& Registry() {
    static std::vector<SceneInfo> scenes;
    return scenes;
}
} // namespace

// Only the name identifies an entry. Two names may share a build index, and Find then returns the
// one registered first.
void SceneManager::Register(std::string name, int buildIndex, std::function<void()> build) {
    auto& scenes = Registry();
    for (auto& s : scenes)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.build = std::move(build);
            return;
        }
    // Growing the vector can move its entries, so a pointer from Find is valid only until a new
    // name is registered.
    scenes.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneInfo* SceneManager::Find(std::string_view name) {
    for (const auto& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) {
    for (const auto& s : Registry())
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() { return int(Registry().size()); }

bool SceneManager::LoadScene(std::string_view name) {
    const SceneInfo* info = Find(name);
    if (!info) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    Engine::Current().RequestSceneLoad(*info);
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneInfo* info = Find(buildIndex);
    if (!info) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    Engine::Current().RequestSceneLoad(*info);
    return true;
}

const Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

} // namespace Platform
