#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Platform {

class GameObject;
class Behaviour;
class Component;

// The world and its frame loop. One engine exists at a time (Engine::Current()).
class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool exists() { return s_current != nullptr; }

    // One whole frame in the engine's order.
    void Frame();
    // Application quit hooks, then every object destroyed. Called once; the destructor calls it too.
    void Shutdown();
    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return m_paused; }

    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Modules are reached only through the engine: GetModule makes one on first use (an
    // engine must run), FindModule only looks (nullptr when no engine runs or none was made).
    template <class T>
    T& GetModule() {
        const size_t id = ModuleId<T>();
        if (id >= m_moduleById.size()) m_moduleById.resize(id + 1, nullptr);
        if (!m_moduleById[id]) {
            auto module = std::make_unique<T>();
            m_moduleById[id] = module.get();
            AddModule(std::move(module));
        }
        return *static_cast<T*>(m_moduleById[id]);
    }
    template <class T>
    static T* FindModule() {
        if (!s_current) return nullptr;
        const size_t id = ModuleId<T>();
        const auto& modules = s_current->m_moduleById;
        return id < modules.size() ? static_cast<T*>(modules[id]) : nullptr;
    }
    // The modules in the order they run: by phase, then priority (then creation, on a tie).
    std::vector<const EngineModule*> modulesInOrder() const;

    Clock& clock() { return m_clock; }
    const std::vector<GameObject*>& roots() const { return m_roots; }
    size_t objectCount() const { return m_objects.size(); }
    size_t coroutineCount() const;
    // The behaviours a frame's pass of `hook` calls.
    size_t behavioursIn(FrameHook hook) const;
    const Scene& activeScene() const { return m_activeScene; }

    // Loads a registered scene now (start-up and tests); LoadScene requests wait for frame end.
    void LoadSceneNow(const SceneInfo& scene);
    void RequestSceneLoad(const SceneInfo& scene);

    // Builds objects without activating them; on End, the roots made since Begin activate.
    void BeginHold();
    void EndHold();

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class Object;
    friend std::shared_ptr<detail::CoroutineState> detail::StartFor(Behaviour*, Coroutine&&);

    template <class T>
    static size_t ModuleId() {
        static const size_t id = s_nextModuleId++;
        return id;
    }

    void AddObject(std::unique_ptr<GameObject> object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void LeavePass(Behaviour* behaviour, FrameHook hook);
    void JoinPass(Behaviour* behaviour, FrameHook hook);
    void MergeJoining(size_t hook);
    void QueueStart(Behaviour* behaviour);
    void MarkForDestroy(Object* object, float delay);
    void DestroyPending(bool all);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FreeObject(GameObject* object);
    void SwitchScene();

    void RunFixedSteps();
    void RunStarts();
    void RunCoroutines();
    bool ResumeReady(detail::CoroutineState& state);
    void StopCoroutinesOf(const Behaviour* owner);
    void StopCoroutine(detail::CoroutineState& state);
    std::shared_ptr<detail::CoroutineState> StartCoroutine(Behaviour* owner, Coroutine&& coroutine);
    void Resume(detail::CoroutineState& state);
    template <class F>
    void ForEachRunningBehaviour(FrameHook hook, F&& f);
    void AddModule(std::unique_ptr<EngineModule> module);
    void RunPhase(FramePhase phase);
    void ForEachModule(void (EngineModule::*hook)());
    void CallModules(size_t first, const FramePhase* phase, void (EngineModule::*hook)());
    void Compact();

    static inline Engine* s_current = nullptr;
    static inline size_t s_nextModuleId = 0;

    Clock& m_clock;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<Behaviour*> m_behaviours;
    // Per hook, the behaviours its pass calls (in the order they came), and those joining it
    // at the end of the frame (each in its place).
    std::array<std::vector<Behaviour*>, kFrameHooks> m_passes;
    std::array<std::vector<Behaviour*>, kFrameHooks> m_joining;
    std::vector<Behaviour*> m_startQueue;
    std::vector<std::shared_ptr<detail::CoroutineState>> m_coroutines;
    struct ModuleSlot {
        EngineModule* module;
        ModuleOrder order;
        size_t made; // creation count: breaks ties between equal priorities
    };
    static bool RunsBefore(const ModuleSlot& a, const ModuleSlot& b);
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::vector<EngineModule*> m_moduleById;
    std::vector<ModuleSlot> m_moduleOrder; // sorted by RunsBefore
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    static constexpr size_t kPendingDestroyRoom = 64; // what a busy frame destroys, kept from the start
    static constexpr size_t kCoroutineRoom = 256;      // coroutines running at once in a busy stretch
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<GameObject*> m_destroyScratch; // subtrees being destroyed, kept to reuse its storage
    std::vector<GameObject*> m_heldRoots;
    std::vector<size_t> m_holdMarks;
    bool m_behavioursDirty = false;
    bool m_coroutinesDirty = false;

    Scene m_activeScene;
    int m_nextSceneHandle = 1;
    bool m_sceneRequested = false;
    SceneInfo m_requestedScene;

    double m_lastRealtime = 0.0;
    double m_fixedAccumulator = 0.0;
    bool m_firstFrame = true;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;
};

} // namespace Platform
