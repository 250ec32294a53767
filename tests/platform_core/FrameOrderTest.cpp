#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

namespace {

Journal* g_journal = nullptr;

std::string PhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Platform: return "Platform";
    case FramePhase::FixedStep: return "FixedStep";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Cameras: return "Cameras";
    case FramePhase::Render: return "Render";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    }
    return "?";
}

// A module that writes "Phase/priority" to the journal each time it runs.
template <FramePhase P, int Priority>
class Probe : public EngineModule {
public:
    ModuleOrder order() const override { return {P, Priority}; }
    void Tick() override {
        if (g_journal) g_journal->Add(PhaseName(P) + "/" + std::to_string(Priority));
    }
};

// A probe that makes two more modules of its phase the first time it runs: one placed
// after it, one before it.
class Maker : public EngineModule {
public:
    ModuleOrder order() const override { return {FramePhase::Platform, 0}; }
    void Tick() override {
        if (g_journal) g_journal->Add("Maker");
        Engine::Current().GetModule<Probe<FramePhase::Platform, 5>>();
        Engine::Current().GetModule<Probe<FramePhase::Platform, -5>>();
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    FrameOrderTest() { g_journal = &journal; }
    ~FrameOrderTest() override { g_journal = nullptr; }
    Journal journal;
    HeadlessApp app{0.02}; // one fixed step per frame after the first
};

TEST_F(FrameOrderTest, ModulesRunByPhaseThenPriorityWhicheverWasMadeFirst) {
    Engine& engine = app.engine();
    engine.GetModule<Probe<FramePhase::EndOfFrame, 0>>();
    engine.GetModule<Probe<FramePhase::Tweens, 10>>();
    engine.GetModule<Probe<FramePhase::Platform, 20>>();
    engine.GetModule<Probe<FramePhase::Cameras, 0>>();
    engine.GetModule<Probe<FramePhase::FixedStep, 0>>();
    engine.GetModule<Probe<FramePhase::Platform, -3>>();
    engine.GetModule<Probe<FramePhase::Render, 0>>();
    engine.GetModule<Probe<FramePhase::Tweens, 0>>();
    GameObject::Create("Object")->AddComponent<Recorder>(journal);
    app.Step();
    journal.lines.clear();

    app.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Platform/-3", "Platform/20", "FixedStep/0", "Object.Update",
                                                       "Tweens/0", "Tweens/10", "Object.LateUpdate", "Cameras/0",
                                                       "Render/0", "EndOfFrame/0"}));
}

TEST_F(FrameOrderTest, AModuleMadeDuringAPhaseTakesItsPlace) {
    app.engine().GetModule<Maker>();
    app.Step();
    // The one placed after its maker runs in the same pass; the one before waits a frame.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Maker", "Platform/5"}));
    journal.lines.clear();
    app.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Platform/-5", "Maker", "Platform/5"}));
}

// Behaviours with one hook each, and one with none.
class Updater : public Behaviour {
public:
    void Update() override { g_journal->Add(gameObject()->name() + ".Update"); }
};
class LateUpdater : public Behaviour {
public:
    void LateUpdate() override { g_journal->Add(gameObject()->name() + ".LateUpdate"); }
};
class FixedUpdater : public Behaviour {
public:
    void FixedUpdate() override { g_journal->Add(gameObject()->name() + ".FixedUpdate"); }
};
class Idle : public Behaviour {};

// Each pass calls only the behaviours that have something in it, in the order they came; one
// destroyed or added meanwhile leaves or joins its passes.
TEST_F(FrameOrderTest, APassCallsOnlyTheBehavioursWithItsHook) {
    Engine& engine = app.engine();
    for (int i = 0; i < 50; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Updater>();
    a->AddComponent<LateUpdater>();
    GameObject::Create("B")->AddComponent<FixedUpdater>();
    GameObject::Create("C")->AddComponent<Updater>();
    app.Step();
    app.Step();
    journal.lines.clear();
    app.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B.FixedUpdate", "A.Update", "C.Update", "A.LateUpdate"}));
    EXPECT_EQ(engine.behavioursIn(FrameHook::Update), 2u);
    EXPECT_EQ(engine.behavioursIn(FrameHook::LateUpdate), 1u);
    EXPECT_EQ(engine.behavioursIn(FrameHook::FixedUpdate), 1u);
    Object::Destroy(a);
    GameObject::Create("D")->AddComponent<LateUpdater>();
    app.Step();
    journal.lines.clear();
    app.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B.FixedUpdate", "C.Update", "D.LateUpdate"}));
    EXPECT_EQ(engine.behavioursIn(FrameHook::Update) + engine.behavioursIn(FrameHook::LateUpdate), 2u);
}

} // namespace
