/*
 * Runs the game frame by frame and owns its objects and modules. Frame advances the time, then
 * runs fixed steps, queued Starts, Update, coroutines, LateUpdate and the module phases in a set
 * order, destroys what is due and compacts the lists before any scene switch. Hooks can change
 * these lists while they are being walked, so a behaviour or coroutine that goes is only blanked
 * or flagged until Compact removes it, and a new one lands past the count the running loop took.
 * One engine exists at a time.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace Platform {
using detail::Guard;

Engine::Engine(Clock& clock) : m_clock(clock) {
    // Thrown before s_current changes, so the engine already running stays current.
    if (s_current) throw std::logic_error("only one engine can run at a time");
    s_current = this;
    // A frame rate chosen before the engine was made survives the reset of the other time state.
    const int targetFrameRate = Time::s.targetFrameRate;
    Time::s = Time::State{};
    Time::s.targetFrameRate = targetFrameRate;
    m_pendingDestroy.reserve(kPendingDestroyRoom);
    m_coroutines.reserve(kCoroutineRoom);
    // The pool holds as many coroutine records from the start, so a stretch that runs more at
    // once than any before (a burst of pickups collected) takes them without allocating.
    std::vector<std::shared_ptr<detail::CoroutineState>> records;
    records.reserve(kCoroutineRoom);
    // The records are held together until the constructor ends. Dropped one by one, each would
    // hand its block to the next and the pool would end up with a single block.
    while (records.size() < kCoroutineRoom)
        records.push_back(std::allocate_shared<detail::CoroutineState>(PoolAllocator<detail::CoroutineState>()));
}

Engine::~Engine() {
    // Objects go before the modules, so their last hooks can still use them.
    Shutdown();
    // Last in the frame goes first.
    while (!m_moduleOrder.empty()) {
        EngineModule* last = m_moduleOrder.back().module;
        // The slot goes before its module is freed, so the order holds no dangling pointer.
        m_moduleOrder.pop_back();
        std::erase_if(m_modules, [last](const std::unique_ptr<EngineModule>& m) { return m.get() == last; });
    }
    m_moduleById.clear();
    s_current = nullptr;
}

Engine& Engine::Current() {
    if (!s_current) throw std::logic_error("no engine is running");
    return *s_current;
}

template <class F>
void Engine::ForEachRunningBehaviour(FrameHook hook, F&& f) {
    const std::vector<Behaviour*>& pass = m_passes[size_t(hook)];
    // Fixed at the start: a behaviour registered by a hook lands beyond it and waits for a later
    // pass. Entries are read by index because such a push may move the storage.
    const size_t count = pass.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = pass[i];
        // A null entry is a behaviour that left the pass or was destroyed since the last Compact.
        if (b && !b->m_resting && b->m_started && b->isActiveAndEnabled()) f(b);
    }
}

void Engine::Frame() {
    const double now = m_clock.BeginFrame();
    // The first frame has no earlier reading to subtract, and max turns a clock that stepped back
    // into a delta of 0.
    const double realDelta = m_firstFrame ? 0.0 : std::max(0.0, now - m_lastRealtime);
    m_firstFrame = false;
    m_lastRealtime = now;

    Time::State& t = Time::s;
    t.realtime = now;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // A long gap is cut before it is scaled: with a maximum of 0.1 and a time scale of 2, a gap of
    // 0.5 seconds moves game time by 0.2 and unscaled time by 0.5.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    RunPhase(FramePhase::Platform);
    RunFixedSteps();
    // A behaviour enabled since the last frame gets its Start ahead of its first Update. Its
    // FixedUpdate begins a frame later, as the fixed pass above skips those not started.
    RunStarts();
    ForEachRunningBehaviour(FrameHook::Update,
                            [](Behaviour* b) { Guard("Update", b->gameObject()->name(), [b] { b->Update(); }); });
    RunCoroutines();
    RunPhase(FramePhase::Tweens);
    ForEachRunningBehaviour(FrameHook::LateUpdate,
                            [](Behaviour* b) { Guard("LateUpdate", b->gameObject()->name(), [b] { b->LateUpdate(); }); });
    RunPhase(FramePhase::Cameras);
    RunPhase(FramePhase::Render);
    // What was marked during the frame stays allocated through its updates and rendering.
    DestroyPending(false);
    PlayerPrefs::Update(t.unscaledDeltaTime);
    RunPhase(FramePhase::EndOfFrame);
    // No list is being walked here, so entries can move.
    Compact();
    if (m_sceneRequested) SwitchScene();
}

void Engine::RunFixedSteps() {
    Time::State& t = Time::s;
    m_fixedAccumulator += t.deltaTime;
    // At least one step, otherwise as many as the longest unscaled frame needs: a maximum of 0.5
    // with steps of 0.25 gives 2.
    const int maxSteps = std::max(1, int(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)));
    // The 1e-9 counts a sum that rounding left just short of a full step, so the accumulator can
    // end slightly below zero.
    for (int step = 0; step < maxSteps && m_fixedAccumulator >= t.fixedDeltaTime - 1e-9; ++step) {
        m_fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachRunningBehaviour(FrameHook::FixedUpdate, [](Behaviour* b) {
            Guard("FixedUpdate", b->gameObject()->name(), [b] { b->FixedUpdate(); });
        });
        RunPhase(FramePhase::FixedStep);
        t.inFixedStep = false;
    }
    // A time scale above 1 can bring in more than the step limit covers. With steps of 0.25 and a
    // limit of 2, an accumulator of 1.125 still has 0.625 after both steps; fmod leaves 0.125, so
    // whole missed steps are dropped and don't burden later frames.
    if (m_fixedAccumulator > t.fixedDeltaTime) m_fixedAccumulator = std::fmod(m_fixedAccumulator, t.fixedDeltaTime);
}

void Engine::QueueStart(Behaviour* behaviour) {
    // Keeps a behaviour switched off and on again before its Start from being queued twice.
    if (behaviour->m_startQueued) return;
    behaviour->m_startQueued = true;
    m_startQueue.push_back(behaviour);
}

void Engine::RunStarts() {
    // The size is read anew each turn, so a behaviour enabled by another's Start is started in
    // this same pass.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Behaviour* b = m_startQueue[i];
        if (!b) continue;
        // Cleared even when Start doesn't run now: an inactive behaviour drops out here, and
        // RunEnable queues it again later.
        b->m_startQueued = false;
        if (!b->m_started && b->isActiveAndEnabled()) {
            // Set before the hook, so switching off and on inside Start doesn't queue a second
            // one.
            b->m_started = true;
            Guard("Start", b->gameObject()->name(), [b] { b->Start(); });
        }
    }
    m_startQueue.clear();
}

// ---- modules ----

bool Engine::RunsBefore(const ModuleSlot& a, const ModuleSlot& b) {
    if (a.order.phase != b.order.phase) return a.order.phase < b.order.phase;
    if (a.order.priority != b.order.priority) return a.order.priority < b.order.priority;
    // The order of making breaks ties, which gives each module a distinct place; CallModules needs
    // that to find where it was.
    return a.made < b.made;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    const ModuleSlot slot{module.get(), module->order(), m_modules.size()};
    m_moduleOrder.insert(std::upper_bound(m_moduleOrder.begin(), m_moduleOrder.end(), slot, RunsBefore), slot);
    m_modules.push_back(std::move(module));
}

std::vector<const EngineModule*> Engine::modulesInOrder() const {
    std::vector<const EngineModule*> out;
    for (const ModuleSlot& slot : m_moduleOrder) out.push_back(slot.module);
    return out;
}

void Engine::RunPhase(FramePhase phase) {
    // The lowest priority and number sort no later than any slot of the phase, so lower_bound
    // lands on its first module.
    const ModuleSlot first{nullptr, {phase, INT_MIN}, 0};
    const auto from = std::lower_bound(m_moduleOrder.begin(), m_moduleOrder.end(), first, RunsBefore);
    CallModules(size_t(from - m_moduleOrder.begin()), &phase, &EngineModule::Tick);
}

void Engine::ForEachModule(void (EngineModule::*hook)()) { CallModules(0, nullptr, hook); }

// Without a phase the walk covers the whole order; with one it stops at the first module of
// another phase.
void Engine::CallModules(size_t i, const FramePhase* phase, void (EngineModule::*hook)()) {
    // A hook may make another module: it takes its place in the order, and runs in this
    // pass when that place is after the caller's.
    while (i < m_moduleOrder.size() && (!phase || m_moduleOrder[i].order.phase == *phase)) {
        // A copy, since adding a module may shift or move the slots during the hook.
        const ModuleSlot current = m_moduleOrder[i];
        (current.module->*hook)();
        // Searched for again instead of adding 1. If A at place 0 makes a module that sorts before
        // it, A moves to 1 and the search gives 2; adding 1 would call A twice.
        i = size_t(std::upper_bound(m_moduleOrder.begin(), m_moduleOrder.end(), current, RunsBefore) -
                   m_moduleOrder.begin());
    }
}

// ---- objects ----

void Engine::AddObject(std::unique_ptr<GameObject> object) {
    // The object remembers its slot, so FreeObject needs no search.
    object->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(object));
}

void Engine::AddRoot(GameObject* object) { m_roots.push_back(object); }

void Engine::RemoveRoot(GameObject* object) {
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it != m_roots.end()) m_roots.erase(it);
}

namespace {
// A behaviour's place in a pass while it waits to join it.
constexpr size_t kJoining = SIZE_MAX - 1;
} // namespace

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->m_engineIndex = m_behaviours.size();
    m_behaviours.push_back(behaviour);
    for (size_t hook = 0; hook < kFrameHooks; ++hook) {
        // The newest behaviour has the highest engine index, so going last keeps the pass in order
        // without a merge.
        behaviour->m_passIndex[hook] = m_passes[hook].size();
        m_passes[hook].push_back(behaviour);
        // Room for every behaviour, so joining a pass never allocates in a frame.
        for (auto* list : {&m_passes[hook], &m_joining[hook]})
            if (list->capacity() < m_behaviours.capacity()) list->reserve(m_behaviours.capacity());
    }
}

void Engine::LeavePass(Behaviour* behaviour, FrameHook hook) {
    size_t& index = behaviour->m_passIndex[size_t(hook)];
    std::vector<Behaviour*>& pass = m_passes[size_t(hook)];
    // Still waiting to join, so it is in no pass yet and the request is simply withdrawn.
    if (index == kJoining) {
        std::erase(m_joining[size_t(hook)], behaviour);
    } else if (index < pass.size() && pass[index] == behaviour) {
        // Blanked and not erased, because the default hooks call this while the pass is being
        // walked.
        pass[index] = nullptr;
        m_behavioursDirty = true;
    }
    index = SIZE_MAX;
}

void Engine::JoinPass(Behaviour* behaviour, FrameHook hook) {
    size_t& index = behaviour->m_passIndex[size_t(hook)];
    if (index != SIZE_MAX || behaviour->m_engineIndex == SIZE_MAX) return; // in it already, or gone
    // Marks the wait, so a second wake before the merge adds nothing and LeavePass knows which
    // list to look in.
    index = kJoining;
    m_joining[size_t(hook)].push_back(behaviour);
    m_behavioursDirty = true;
}

// The joining behaviours into their places: a pass is in the order behaviours came, which
// is their order in m_behaviours. Merged from the back, in the room the pass keeps.
void Engine::MergeJoining(size_t hook) {
    std::vector<Behaviour*>& pass = m_passes[hook];
    std::vector<Behaviour*>& joining = m_joining[hook];
    if (joining.empty()) return;
    // Joiners are in the order they woke. Compact has just renumbered the engine indices and
    // erased the nulls from the pass, so both lists can be compared by index.
    std::sort(joining.begin(), joining.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->m_engineIndex < b->m_engineIndex; });
    size_t from = pass.size(), left = joining.size();
    pass.resize(pass.size() + joining.size());
    for (size_t to = pass.size(); left > 0;) {
        // The higher index goes to the back. With indices 2, 5, 9 in the pass and 4 joining, 9 and
        // 5 each move up one place, 4 takes the gap and 2 stays put. Filling from the back
        // overwrites no entry that is yet to be read.
        if (from > 0 && pass[from - 1]->m_engineIndex > joining[left - 1]->m_engineIndex) pass[--to] = pass[--from];
        else pass[--to] = joining[--left];
    }
    joining.clear();
}

void Engine::UnregisterBehaviour(Behaviour* behaviour) {
    if (behaviour->m_engineIndex < m_behaviours.size() && m_behaviours[behaviour->m_engineIndex] == behaviour) {
        m_behaviours[behaviour->m_engineIndex] = nullptr;
        m_behavioursDirty = true;
    }
    // From here JoinPass refuses the behaviour, so a late wake can't bring it back.
    behaviour->m_engineIndex = SIZE_MAX;
    for (size_t hook = 0; hook < kFrameHooks; ++hook) LeavePass(behaviour, FrameHook(hook));
    // RunStarts may be walking the queue, so the entry is blanked and skipped there.
    if (behaviour->m_startQueued)
        for (auto& queued : m_startQueue)
            if (queued == behaviour) queued = nullptr;
    StopCoroutinesOf(behaviour);
}

void Engine::MarkForDestroy(Object* object, float delay) {
    if (delay <= 0.0f) {
        // Raised at once for an immediate destroy, though the object itself goes later in
        // DestroyPending; with a delay the flag stays down until then.
        object->m_destroyRequested = true;
        GameObject::NoteStructureChange(); // what is drawn leaves it out from now
    }
    // A Ref, since the object may be gone before its time comes. The delay runs in game time, so a
    // time scale of 0 holds it back.
    m_pendingDestroy.push_back({Ref<Object>(object), Time::s.time + std::max(0.0f, delay)});
}

void Engine::DestroyPending(bool all) {
    const double now = Time::s.time;
    // The size is read each turn, so anything a destroy hook marks without a delay goes in this
    // same call.
    for (size_t i = 0; i < m_pendingDestroy.size();) {
        if (!all && m_pendingDestroy[i].at > now + 1e-9) {
            ++i;
            continue;
        }
        Object* target = m_pendingDestroy[i].target.get();
        // Erased before the hooks run, since they may add entries. The next entry slides into
        // place i, so i stays. A target already gone is null, fails both casts below and is just
        // dropped.
        m_pendingDestroy.erase(m_pendingDestroy.begin() + long(i));
        if (auto* go = dynamic_cast<GameObject*>(target))
            DestroyObjectNow(go);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(c);
    }
}

namespace {
// Lists an object ahead of its children, so reading the list backwards meets children first.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) CollectSubtree(child->gameObject(), out);
}
} // namespace

void Engine::DestroyObjectNow(GameObject* object) {
    // m_dying turns away a hook that destroys the same object again while this call is still at
    // work.
    if (!object || object->m_destroyed || object->m_dying) return;
    object->m_destroyRequested = true;
    object->m_dying = true;
    object->RefreshActive(); // disable hooks in hierarchy order, coroutines stopped

    // The subtree goes on the end of a kept list (a hook may destroy more meanwhile), read by index.
    const size_t first = m_destroyScratch.size();
    CollectSubtree(object, m_destroyScratch);
    // A hook that destroys another object at once nests a call whose entries go past this end and
    // are cut off before it returns.
    const size_t end = m_destroyScratch.size();
    for (size_t k = first; k < end; ++k) {
        GameObject* go = m_destroyScratch[k];
        go->m_destroyRequested = true;
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            if (c->m_destroyed) continue;
            c->m_destroyRequested = true;
            c->RunDestroy();
        }
    }
    // Unlinked after the OnDestroy hooks, which can still reach the parent, and before the
    // freeing, so the parent keeps no pointer to a freed child.
    object->transform()->DetachFromParent();
    // A separate loop, so this call marks nothing as destroyed until the OnDestroy hooks of the
    // whole subtree have run.
    for (size_t k = first; k < end; ++k) {
        GameObject* go = m_destroyScratch[k];
        go->m_destroyed = true;
        for (auto& c : go->m_components) {
            c->m_destroyed = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
        }
    }
    // Blanked and not erased, because the hold marks are positions in this list.
    for (auto it = m_heldRoots.begin(); it != m_heldRoots.end(); ++it)
        if (*it == object) *it = nullptr;
    // Children first so no freed parent is ever reached through a child.
    for (size_t k = end; k-- > first;) FreeObject(m_destroyScratch[k]);
    m_destroyScratch.resize(first);
}

void Engine::FreeObject(GameObject* object) {
    const size_t index = object->m_worldIndex;
    if (index >= m_objects.size() || m_objects[index].get() != object) return;
    // The last object fills the gap and takes over its index: freeing place 1 of 4 moves the
    // object at 3 to 1. The order of m_objects isn't kept.
    if (index != m_objects.size() - 1) {
        std::swap(m_objects[index], m_objects.back());
        m_objects[index]->m_worldIndex = index;
    }
    m_objects.pop_back();
}

void Engine::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject();
    if (!go || component->m_destroyed) return;
    // Refused because an object's transform is used without a null test, as in CollectSubtree.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A transform can't be destroyed on its own: destroy " + go->name() + " instead");
        return;
    }
    component->m_destroyRequested = true;
    GameObject::NoteStructureChange();
    component->RunDisable();
    component->RunDestroy();
    component->m_destroyed = true;
    // Off the engine's lists before the erase below frees it.
    if (auto* b = dynamic_cast<Behaviour*>(component)) UnregisterBehaviour(b);
    auto& list = go->m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            list.erase(it);
            break;
        }
}

// Holds nest: each mark is the length of the list when its hold began, and EndHold releases just
// what came after it.
void Engine::BeginHold() { m_holdMarks.push_back(m_heldRoots.size()); }

void Engine::EndHold() {
    if (m_holdMarks.empty()) return;
    const size_t mark = m_holdMarks.back();
    m_holdMarks.pop_back();
    std::vector<GameObject*> released(m_heldRoots.begin() + long(mark), m_heldRoots.end());
    m_heldRoots.resize(mark);
    for (GameObject* go : released) {
        if (!go || go->m_destroyed) continue;
        go->m_held = false;
        go->RefreshActive();
    }
}

// ---- scenes ----

void Engine::RequestSceneLoad(const SceneInfo& scene) {
    // Only noted here, as the switch happens at the end of the frame. A second request before then
    // replaces the first.
    m_sceneRequested = true;
    m_requestedScene = scene;
}

void Engine::SwitchScene() {
    // Cleared first, and the scene copied, so a request made by a hook or by the new scene's build
    // is kept for the end of the next frame.
    m_sceneRequested = false;
    const SceneInfo info = m_requestedScene;
    std::vector<GameObject*> doomed;
    for (GameObject* root : m_roots)
        if (!root->m_persistent) doomed.push_back(root);
    // Destroying a root changes m_roots and may take other roots along; a Ref to one of those then
    // gives null.
    std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
    for (auto& ref : refs)
        if (GameObject* go = ref.get()) DestroyObjectNow(go);
    Compact();
    ForEachModule(&EngineModule::OnSceneUnloaded);
    LoadSceneNow(info);
}

void Engine::LoadSceneNow(const SceneInfo& scene) {
    m_activeScene = Scene{scene.name, scene.buildIndex, m_nextSceneHandle++};
    BeginHold();
    if (scene.build) Guard("Building scene", scene.name, [&] { scene.build(); });
    EndHold();
    // Listeners hear of the scene after its held roots have been released.
    SceneManager::sceneLoaded.Raise(m_activeScene);
}

// ---- coroutines ----

std::shared_ptr<detail::CoroutineState> Engine::StartCoroutine(Behaviour* owner, Coroutine&& coroutine) {
    // From here the frame is this function's to destroy on a path that doesn't store it.
    auto frame = coroutine.Release();
    if (!frame) return nullptr;
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->IsDestroying()) {
        frame.destroy();
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                     "' is inactive");
        return nullptr;
    }
    auto state = std::allocate_shared<detail::CoroutineState>(PoolAllocator<detail::CoroutineState>());
    state->frame = frame;
    state->owner = owner;
    frame.promise().state = state.get();
    // Listed before the first run, so a StopAllCoroutines from inside the body finds it.
    m_coroutines.push_back(state);
    Resume(*state);
    return state;
}

void Engine::Resume(detail::CoroutineState& state) {
    state.running = true;
    state.wait = detail::WaitKind::None;
    state.predicate = nullptr;
    // The old wait is cleared before the body runs, as it may set a new one. A nested record let
    // go here stays alive in m_coroutines until Compact.
    state.awaited.reset();
    state.frame.resume();
    state.running = false;
    if (state.done || state.stopped) {
        // The body is suspended again, so a stop made from inside it can now free the frame.
        if (state.frame) state.frame.destroy();
        state.frame = nullptr;
        m_coroutinesDirty = true;
        if (state.done && state.parent) {
            detail::CoroutineState* parent = state.parent;
            state.parent = nullptr;
            // The parent carries on in the same frame, straight from the child's end, without
            // waiting for its turn in RunCoroutines.
            if (!parent->stopped && !parent->done && parent->wait == detail::WaitKind::Other) Resume(*parent);
        }
    }
}

bool Engine::ResumeReady(detail::CoroutineState& s) {
    using detail::WaitKind;
    // Without this, a wait of 0 seconds begun in Update would end in the coroutine pass of the
    // same frame.
    const bool laterFrame = Time::s.frameCount > s.suspendedFrame;
    switch (s.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return laterFrame;
    // The margin takes up rounding in summed deltas: a wait until 2.5 ends at 2.49999999.
    case WaitKind::ScaledSeconds: return laterFrame && Time::s.time >= s.until - 1e-7;
    case WaitKind::RealSeconds: return laterFrame && m_clock.Now() >= s.until - 1e-7;
    case WaitKind::Until: return laterFrame && s.predicate();
    case WaitKind::While: return laterFrame && !s.predicate();
    // No later frame is needed. If the awaited coroutine ends earlier in this pass the waiter goes
    // on in it too, otherwise on the next one.
    case WaitKind::Other: return !s.awaited || s.awaited->done || s.awaited->stopped;
    }
    return true;
}

void Engine::RunCoroutines() {
    // Coroutines started during the pass lie beyond the count; they have already run to their
    // first suspension.
    const size_t count = m_coroutines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineState* s = m_coroutines[i].get();
        if (s->done || s->stopped || s->running) continue;
        // The owner is gone, so the body must not be resumed on it.
        if (!s->owner) {
            StopCoroutine(*s);
            continue;
        }
        // A wait whose predicate throws ends its coroutine, as a throw in the body does.
        bool ready = false, threw = true;
        Guard("Coroutine wait", s->owner->gameObject()->name(), [&] {
            ready = ResumeReady(*s);
            threw = false;
        });
        if (threw)
            StopCoroutine(*s);
        else if (ready)
            Resume(*s);
    }
}

void Engine::StopCoroutine(detail::CoroutineState& state) {
    if (state.done || state.stopped) return;
    state.stopped = true;
    m_coroutinesDirty = true;
    // A nested coroutine stops with the one awaiting it. One awaited through a handle has no
    // parent link and runs on.
    if (state.awaited && state.awaited->parent == &state) {
        state.awaited->parent = nullptr;
        StopCoroutine(*state.awaited);
    }
    // Destroying a suspended frame also destroys the body's locals. A running one is left to
    // Resume.
    if (!state.running && state.frame) {
        state.frame.destroy();
        state.frame = nullptr;
    }
}

void Engine::StopCoroutinesOf(const Behaviour* owner) {
    const size_t count = m_coroutines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineState* s = m_coroutines[i].get();
        if (!s->done && !s->stopped && s->owner.get() == owner) StopCoroutine(*s);
    }
}

size_t Engine::coroutineCount() const {
    size_t n = 0;
    // Ended coroutines stay listed until Compact, so they are left out here.
    for (const auto& s : m_coroutines) n += (!s->done && !s->stopped) ? 1 : 0;
    return n;
}

size_t Engine::behavioursIn(FrameHook hook) const {
    const std::vector<Behaviour*>& pass = m_passes[size_t(hook)];
    return size_t(std::count_if(pass.begin(), pass.end(), [](const Behaviour* b) { return b && !b->m_resting; }));
}

void Engine::Compact() {
    if (m_behavioursDirty) {
        std::erase(m_behaviours, nullptr);
        // Renumbered before the merge below, which sorts by these indices.
        for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_engineIndex = i;
        for (size_t hook = 0; hook < kFrameHooks; ++hook) {
            std::vector<Behaviour*>& pass = m_passes[hook];
            std::erase(pass, nullptr);
            MergeJoining(hook);
            // Also gives those just merged their real place instead of kJoining.
            for (size_t i = 0; i < pass.size(); ++i) pass[i]->m_passIndex[hook] = i;
        }
        m_behavioursDirty = false;
    }
    if (m_coroutinesDirty) {
        std::erase_if(m_coroutines, [](const std::shared_ptr<detail::CoroutineState>& s) {
            // One stopped from inside its own body stays until that returns, since Resume is still
            // using the record.
            return (s->done || s->stopped) && !s->running;
        });
        m_coroutinesDirty = false;
    }
}

// ---- application ----

void Engine::SetApplicationPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    // Walks all behaviours and not a pass, to reach those that have left their passes.
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->isActiveAndEnabled())
            Guard("OnApplicationPause", b->gameObject()->name(), [b, paused] { b->OnApplicationPause(paused); });
    }
    // After the hooks, so that what they store is saved too.
    if (paused) PlayerPrefs::Save();
}

void Engine::Shutdown() {
    // The destructor calls this as well, and does nothing more here after an explicit Shutdown.
    if (m_shutDown) return;
    m_shutDown = true;
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->isActiveAndEnabled())
            Guard("OnApplicationQuit", b->gameObject()->name(), [b] { b->OnApplicationQuit(); });
    }
    // Hooks may make new roots while the old ones go, so the sweep repeats; the limit of 16 ends
    // it even if they keep doing so.
    for (int guard = 0; guard < 16 && !m_roots.empty(); ++guard) {
        std::vector<Ref<GameObject>> refs(m_roots.begin(), m_roots.end());
        for (auto& ref : refs)
            if (GameObject* go = ref.get()) DestroyObjectNow(go);
        DestroyPending(true);
    }
    m_pendingDestroy.clear();
    Compact();
    for (auto& s : m_coroutines)
        if (s->frame && !s->running) {
            s->frame.destroy();
            s->frame = nullptr;
        }
    m_coroutines.clear();
    // Comes after the quit and destroy hooks, to include what they set.
    PlayerPrefs::Save();
    ForEachModule(&EngineModule::OnShutdown);
}

} // namespace Platform
