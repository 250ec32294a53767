/*
 * Checks the order in which objects and behaviours wake, start, update, switch off and die, alone,
 * in scenes and in templates. Recorders attached to objects write each hook they receive into a
 * Journal, and the tests compare its lines with an expected list, often clearing them first to
 * look at one action. Some hooks run inside the call that causes them, others at the next Step,
 * and the tests check on both sides of that line. The last tests make hooks and builders throw and
 * expect the rest to carry on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"

using namespace Platform;
using Lines = std::vector<std::string>;

TEST(Lifecycle, ComponentAddedAtRunTimeGetsAwakeEnableThenStartBeforeFirstUpdate) {
    // Declared before the app so that it is destroyed after it: ending the app still calls hooks
    // on living Recorders, and they write here.
    Journal j;
    HeadlessApp app;
    GameObject* go = GameObject::Create("A");
    app.Step();
    go->AddComponent<Recorder>(j);
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(j.lines, (Lines{"A.Awake", "A.OnEnable"}));
    app.Step();
    EXPECT_EQ(j.lines, (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
    Journal j;
    HeadlessApp app;
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(j);
    r->enabled(false);
    app.Step();
    EXPECT_TRUE(j.lines.empty());
    go->SetActive(true);
    // An inactive object holds back Awake too, but a disabled component on an active object holds
    // back only what comes after it: it wakes now and is enabled later.
    EXPECT_EQ(j.lines, (Lines{"A.Awake"}));
    r->enabled(true);
    app.Step();
    EXPECT_EQ(j.lines, (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, SceneLoadBuildsEverythingBeforeAwakeAndReplacesTheOldScene) {
    Journal j;
    SceneManager::Register("First", 0, [&j] {
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<Recorder>(j);
        GameObject* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Recorder>(j);
        GameObject* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Recorder>(j);
        GameObject::DontDestroyOnLoad(keeper);
        // siblings exist before any Awake runs
        j.Add(std::string("built:") + (root->activeInHierarchy() ? "active" : "held"));
    });
    SceneManager::Register("Second", 1, [&j] { GameObject::Create("Other")->AddComponent<Recorder>(j); });
    HeadlessApp app;
    ASSERT_TRUE(app.LoadScene("First"));
    // While the builder runs, its objects are held inactive, so "built:held" comes before every
    // Awake. Then each object gets Awake and OnEnable together, parent before child.
    EXPECT_EQ(j.lines, (Lines{"built:held", "Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                              "Keeper.Awake", "Keeper.OnEnable"}));
    for (auto* r : GameObject::Find("Root")->GetComponentsInChildren<Recorder>()) r->logUpdates = false;
    GameObject::Find("Keeper")->GetComponent<Recorder>()->logUpdates = false;
    j.lines.clear();
    app.Step();
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First"); // switches at the end of the frame
    j.lines.clear();
    app.Step();
    // The whole old scene is disabled before any of it is destroyed, and the new scene wakes after
    // that. The keeper has no line because it stays as it is.
    EXPECT_EQ(j.lines, (Lines{"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy",
                              "Other.Awake", "Other.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

TEST(Lifecycle, DeactivationRaisesDisableInHierarchyOrderAndReactivationEnable) {
    Journal j;
    HeadlessApp app;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    GameObject* d = GameObject::Create("D", a->transform());
    for (GameObject* o : {a, b, c, d}) o->AddComponent<Recorder>(j)->logUpdates = false;
    // Switches off C by its own flag, so it misses both lists below and stays inactive when A
    // comes back.
    c->SetActive(false);
    j.lines.clear();
    a->SetActive(false);
    EXPECT_EQ(j.lines, (Lines{"A.OnDisable", "B.OnDisable", "D.OnDisable"}));
    j.lines.clear();
    a->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"A.OnEnable", "B.OnEnable", "D.OnEnable"}));
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST(Lifecycle, DestroyedObjectReadsEmptyAndIsFreedAtFrameEnd) {
    Journal j;
    HeadlessApp app;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* rec = child->AddComponent<Recorder>(j);
    rec->logUpdates = false;
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    // Watches the record that tells references whether the object lives, without keeping that
    // record alive itself.
    std::weak_ptr<detail::Liveness> live = rec->liveness();
    const size_t before = app.engine().objectCount();
    app.Step();
    j.lines.clear();
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef); // still there during the frame
    app.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    // Two fewer: parent and child count, but the Recorder on the child does not.
    EXPECT_EQ(app.engine().objectCount(), before - 2);
    ASSERT_FALSE(live.expired());
    // The record outlasts the component and its target turns null, so rec itself must not be used
    // from here on.
    EXPECT_EQ(live.lock()->target, nullptr); // the memory is gone
    EXPECT_EQ(j.lines, (Lines{"C.OnDisable", "C.OnDestroy"}));
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    HeadlessApp app(0.1);
    GameObject* go = GameObject::Create("Doomed");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // At 0.1 seconds a frame, three frames make 0.3 of the 0.5 seconds and seven make 0.7. Both
    // stay clear of the exact moment, where rounding could decide.
    app.Step(3);
    EXPECT_TRUE(ref);
    app.Step(4);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Journal j;
    HeadlessApp app;
    GameObject* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>(j);
    Object::Destroy(rec);
    // The component is out of reach as soon as Destroy is called, before the frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    app.Step();
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->components().size(), 1u);
}

TEST(Lifecycle, TemplatesInstantiateUnderAParentAndActivateWhenBuilt) {
    Journal j;
    HeadlessApp app;
    Templates::Register("Thing", [&j](GameObject& root) {
        root.AddComponent<Recorder>(j);
        GameObject::Create("Part", root.transform())->AddComponent<Recorder>(j);
        j.Add("built");
    });
    GameObject* holder = GameObject::Create("Holder");
    GameObject* thing = Templates::Instantiate("Thing", holder->transform());
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->transform()->parent(), holder->transform());
    // As in a scene, the builder finishes before anything wakes; then the root goes first and its
    // part follows.
    EXPECT_EQ(j.lines, (Lines{"built", "Thing.Awake", "Thing.OnEnable", "Part.Awake", "Part.OnEnable"}));
    EXPECT_NE(thing->GetComponentInChildren<Recorder>(), nullptr);
    // The search for a parent's component begins at the object itself, so the part finds its own
    // Recorder and not the root's.
    EXPECT_EQ(thing->transform()->Find("Part")->gameObject()->GetComponentInParent<Recorder>(),
              thing->transform()->Find("Part")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

TEST(Lifecycle, PauseAndQuitReachActiveBehaviours) {
    Journal j;
    {
        HeadlessApp app;
        GameObject::Create("A")->AddComponent<Recorder>(j)->logUpdates = false;
        GameObject* off = GameObject::Create("Off");
        off->AddComponent<Recorder>(j)->logUpdates = false;
        off->SetActive(false);
        app.Step();
        j.lines.clear();
        app.engine().SetApplicationPaused(true);
        app.engine().SetApplicationPaused(true); // no news: no second call
        app.engine().SetApplicationPaused(false);
        EXPECT_EQ(j.lines, (Lines{"A.Pause", "A.Resume"}));
        j.lines.clear();
    }
    // Read after the block because these hooks run while the app is destroyed. The inactive object
    // gets no Quit and was disabled earlier, but it had woken, so it still gets OnDestroy.
    EXPECT_EQ(j.lines, (Lines{"A.Quit", "A.OnDisable", "A.OnDestroy", "Off.OnDestroy"}));
}

namespace {
// Throws from the hook it is named after (none when empty), every time that hook runs.
class Thrower : public Behaviour {
public:
    explicit Thrower(std::string hook) : m_hook(std::move(hook)) {}
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override {
        // Counted before the hook can throw, so a frame whose Update fails is included.
        ++updates;
        Hook("Update");
    }
    void LateUpdate() override { Hook("LateUpdate"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    int updates = 0;

private:
    void Hook(const char* hook) {
        if (m_hook == hook) throw std::runtime_error("boom");
    }
    std::string m_hook;
};
} // namespace

TEST(Lifecycle, AnExceptionInAHookIsLoggedAndEverythingElseGoesOn) {
    static constexpr int kFrames = 4; // at 60 frames a second, two fixed steps
    // Plays the same short game with one hook throwing and returns the Recorders' lines, shutdown
    // included. One Recorder shares the thrower's object and another is elsewhere, so harm to
    // either shows up as a difference.
    const auto run = [](const std::string& hook) {
        Journal j;
        {
            HeadlessApp app;
            GameObject* bad = GameObject::Create("Bad");
            Thrower* thrower = bad->AddComponent<Thrower>(hook);
            bad->AddComponent<Recorder>(j, "Mate");
            GameObject::Create("Good")->AddComponent<Recorder>(j);
            app.Step(kFrames);
            // Holds for every hook: failing in Awake, OnEnable or Start does not keep the thrower
            // from its updates.
            EXPECT_EQ(thrower->updates, kFrames) << hook << ": the thrower itself is still updated";
        }
        return j.lines;
    };
    // The run without exceptions is the measure for the others. It must not be empty, or two empty
    // lists would pass as equal.
    const Lines calm = run("");
    ASSERT_FALSE(calm.empty());
    for (const char* hook :
         {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable", "OnDestroy"}) {
        // A new capture for each hook, so a message from an earlier round cannot satisfy the
        // check.
        Log::Capture log;
        EXPECT_EQ(run(hook), calm) << hook;
        EXPECT_TRUE(log.Contains(std::string(hook) + " of Bad: boom")) << hook;
    }
}

TEST(Lifecycle, AThrowingTemplateBuilderIsLoggedAndHoldsNothingBack) {
    Journal j;
    Log::Capture log;
    HeadlessApp app;
    Templates::Register("Broken", [](GameObject& root) {
        // Leaves a half-built template behind: the part exists when the builder throws.
        GameObject::Create("Part", root.transform());
        throw std::runtime_error("boom");
    });
    Templates::Instantiate("Broken");
    EXPECT_TRUE(log.Contains("Building template of Broken: boom"));
    // Objects made afterwards wake at once, as they would had nothing gone wrong.
    GameObject::Create("After")->AddComponent<Recorder>(j);
    // Objects are held back while a template is built. If the exception left that hold in place,
    // this one would not have woken.
    EXPECT_EQ(j.lines, (Lines{"After.Awake", "After.OnEnable"}));
    app.Step();
    EXPECT_EQ(j.lines, (Lines{"After.Awake", "After.OnEnable", "After.Start", "After.Update", "After.LateUpdate"}));
}
