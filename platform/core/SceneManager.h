#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace Platform {

// A loaded scene.
struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// A registered scene: its builder creates the scene's root objects.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;
};

class SceneManager {
public:
    // Registers (or replaces) a scene under a name and build index.
    static void Register(std::string name, int buildIndex, std::function<void()> build);
    static const SceneInfo* Find(std::string_view name);
    static const SceneInfo* Find(int buildIndex);
    static int sceneCountInBuildSettings();

    // Replaces the current scene at the end of the frame. False (with an error logged)
    // when no such scene is registered.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static const Scene& GetActiveScene();

    // Raised once a scene's objects are built and active.
    static inline Event<const Scene&> sceneLoaded;
};

} // namespace Platform
