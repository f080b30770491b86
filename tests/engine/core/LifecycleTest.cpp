/*
 * Pins down the order in which the engine runs the hooks of behaviours and the frame hooks
 * registered with Engine. Most tests let Recorders write to the shared HookLog, run a set number
 * of frames and compare the log entry by entry. Creation hooks run as soon as an object is ready,
 * or when the enclosing build ends, while Start waits for the next frame that runs. The last tests
 * cover the hook lists of the frame phases, including changes made while a phase is running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "HookLog.h"

namespace {

using enginetest::HookLog;
using enginetest::MakeRecorder;
using enginetest::Recorder;
using testing::ElementsAre;

class LifecycleTest : public testing::Test {
protected:
    // HookLog outlives a single test, and the exact comparisons below need it to start empty.
    void SetUp() override { HookLog().clear(); }
    engine::TestHost host;
};

// Makes one object of the frame's Update a new object carrying a Recorder.
class Spawner : public engine::Behaviour {
public:
    int spawnOnFrame = 1;

protected:
    void Update() override {
        // Acts in one chosen frame, so a test can tell the frame of creation from the one after
        // it.
        if (engine::Time::frameCount() == spawnOnFrame) MakeRecorder("spawned");
    }
};

TEST_F(LifecycleTest, LoadedSceneRunsEveryCreationHookBeforeAnyStart) {
    engine::SceneManager::RegisterScene("Two", [] {
        Recorder* a = MakeRecorder("a");
        // Set after AddComponent has returned, yet Awake sees it: while a scene is being built the
        // creation hooks are held back until the builder is done.
        a->label = "set by the scene";
        MakeRecorder("b", a->transform());
    });
    host.LoadScene("Two");
    // Awake and OnEnable run as a pair for one behaviour before the next gets its turn, parent
    // first.
    EXPECT_THAT(HookLog(), ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));
    EXPECT_EQ(engine::GameObject::Find("a")->GetComponent<Recorder>()->awakeLabel, "set by the scene");

    HookLog().clear();
    host.RunFrames(1);
    // Within a frame each phase finishes for both behaviours before the next phase begins.
    EXPECT_THAT(HookLog(), ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsInTheNextFrame) {
    engine::New<engine::GameObject>("spawner")->AddComponent<Spawner>()->spawnOnFrame = 2;
    host.RunFrames(2);
    EXPECT_THAT(HookLog(), ElementsAre("spawned:Awake", "spawned:OnEnable")) << "created, not started, in frame 2";
    HookLog().clear();
    host.RunFrames(1);
    // The new object gets its Start in frame 3, ahead of its first Update in that same frame.
    EXPECT_THAT(HookLog(), ElementsAre("spawned:Start", "spawned:Update", "spawned:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectMadeOutsideABuildRunsCreationHooksAtOnce) {
    Recorder* r = MakeRecorder("plain");
    EXPECT_THAT(HookLog(), ElementsAre("plain:Awake", "plain:OnEnable"));
    // Awake copied the label while AddComponent was still running, so a caller outside a build
    // cannot set a field in time for it.
    EXPECT_EQ(r->awakeLabel, "unset") << "fields are set after AddComponent returns";
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
    engine::Ref<engine::GameObject> go = engine::New<engine::GameObject>("late");
    go->SetActive(false);
    // Added to an inactive object, the behaviour does not even get Awake; the two frames that
    // follow leave the log empty.
    Recorder* r = go->AddComponent<Recorder>();
    host.RunFrames(2);
    EXPECT_TRUE(HookLog().empty());

    go->SetActive(true);
    EXPECT_THAT(HookLog(), ElementsAre("late:Awake", "late:OnEnable"));
    host.RunFrames(1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_THAT(HookLog(), testing::Contains("late:Start"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    Recorder* r;
    {
        engine::BuildScope build;  // so that enabled(false) lands before the creation hooks
        r = MakeRecorder("off");
        // Without the scope, MakeRecorder would already have run OnEnable by the time this line is
        // reached.
        r->enabled(false);
    }
    // Leaving the scope releases the held hooks. Awake does not depend on the enabled flag, but
    // OnEnable does.
    EXPECT_THAT(HookLog(), ElementsAre("off:Awake"));
    host.RunFrames(2);
    EXPECT_EQ(r->updates, 0);
    r->enabled(true);
    host.RunFrames(1);
    // The log was not cleared, so Awake appears once, from the build; enabling adds OnEnable, and
    // the next frame runs Start before Update.
    EXPECT_THAT(HookLog(), ElementsAre("off:Awake", "off:OnEnable", "off:Start", "off:Update", "off:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingDoesNotRestart) {
    Recorder* parent = MakeRecorder("p");
    MakeRecorder("c", parent->transform());
    host.RunFrames(1);
    HookLog().clear();

    parent->gameObject()->SetActive(false);
    EXPECT_THAT(HookLog(), ElementsAre("p:OnDisable", "c:OnDisable"));
    EXPECT_FALSE(engine::GameObject::Find("c")) << "inactive objects are not found";
    host.RunFrames(1);
    EXPECT_THAT(HookLog(), ElementsAre("p:OnDisable", "c:OnDisable")) << "no Update while inactive";

    HookLog().clear();
    parent->gameObject()->SetActive(true);
    host.RunFrames(1);
    // There is no second Start: both behaviours had theirs in the first frame, and switching off
    // and on repeats only OnEnable.
    EXPECT_THAT(HookLog(),
                ElementsAre("p:OnEnable", "c:OnEnable", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"));
}

TEST_F(LifecycleTest, ChildActiveSelfStaysWhileItsParentIsInactive) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->transform());
    // Switched off on its own before the parent is, so the parent coming back must not bring the
    // child with it.
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_TRUE(parent->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledBehaviours) {
    MakeRecorder("on");
    // Disabled after its creation hooks have run, hence the clearing of the log before the pause
    // is sent.
    MakeRecorder("off")->enabled(false);
    HookLog().clear();
    engine::Engine::ApplicationPause(true);
    engine::Engine::ApplicationPause(false);
    EXPECT_THAT(HookLog(), ElementsAre("on:Pause", "on:Resume"));
}

TEST_F(LifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Failing : engine::Behaviour {
        void Update() override { throw std::runtime_error("broken"); }
    };
    engine::LogCapture log;
    // Made before the good one, so its exception is thrown first and would cost the other its
    // Update if it ended the pass.
    engine::New<engine::GameObject>("bad")->AddComponent<Failing>();
    Recorder* good = MakeRecorder("good");
    host.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken"));
    EXPECT_EQ(good->updates, 1);
}

}  // namespace

namespace {

TEST(FrameHookTest, HooksRunInTheirPhasesAndAFailingOneDoesNotStopTheOthers) {
    engine::TestHost host;
    engine::LogCapture log;
    std::vector<std::string> order;
    // Registered out of phase order, with the failing Input hook ahead of the working one, so the
    // result must come from the phases and not from the order of registration.
    std::vector<int> hooks = {
        engine::Engine::AddHook(engine::FramePhase::Render, [&] { order.push_back("render"); }),
        engine::Engine::AddHook(engine::FramePhase::Input, [] { throw std::runtime_error("bad input"); }),
        engine::Engine::AddHook(engine::FramePhase::Input, [&] { order.push_back("input"); }),
        engine::Engine::AddHook(engine::FramePhase::LateUpdate, [&] { order.push_back("late"); }),
        engine::Engine::AddHook(engine::FramePhase::Update, [&] { order.push_back("update"); }),
    };
    host.RunFrames(1);
    for (int hook : hooks) engine::Engine::RemoveHook(hook);
    // With the hooks removed this frame adds nothing, which is why each name is expected just
    // once.
    host.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "late", "render"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "bad input"));
}

}  // namespace

namespace {

// Hooks that change the phase's list while it runs: a hook removing itself finishes its call
// (its captures stay alive) and is not run again, one removed by an earlier hook is not run, and
// one added is first run the next frame.
TEST(FrameHookTest, HooksAddedAndRemovedWhileTheirPhaseRuns) {
    engine::TestHost host;
    using engine::Engine;
    using engine::FramePhase;
    std::vector<std::string> order;
    int self = 0, later = 0, added = 0;
    auto name = std::make_shared<std::string>("self");
    // The shared pointer is captured by value and the rest by reference, so the hook keeps its own
    // hold on the string.
    self = Engine::AddHook(FramePhase::Update, [&, name] {
        Engine::RemoveHook(self);
        order.push_back(*name);  // read after its own removal
        Engine::RemoveHook(later);
        added = Engine::AddHook(FramePhase::Update, [&] { order.push_back("added"); });
    });
    later = Engine::AddHook(FramePhase::Update, [&] { order.push_back("later"); });
    const int steady = Engine::AddHook(FramePhase::Update, [&] { order.push_back("steady"); });
    // From here the hook's copy is the only owner of the string. If removal freed the hook while
    // it was still running, the read after RemoveHook would touch a dead string.
    name.reset();
    host.RunFrames(2);
    // Frame 1 gives self and steady, since later is removed before its turn and added has to wait.
    // Frame 2 gives steady, then added, which joined the end of the list.
    EXPECT_EQ(order, (std::vector<std::string>{"self", "steady", "steady", "added"}));
    // These two are still registered and write to a local list by reference, so they have to go
    // before the test returns.
    Engine::RemoveHook(steady);
    Engine::RemoveHook(added);
    order.clear();
    host.RunFrames(1);
    EXPECT_TRUE(order.empty());
}

}  // namespace
