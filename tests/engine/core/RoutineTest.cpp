/*
 * Drives coroutines through a test host and checks the exact frame in which each step runs. A
 * routine is started on a behaviour, runs at once up to its first real wait, and is then resumed
 * by the frames that RunFrames plays. Runner writes its steps as text with the frame number, while
 * Guarded reports through a flag when its coroutine frame is destroyed. The tests cover the kinds
 * of wait, nesting, failure and the ways a routine can be stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/host/TestHost.h"

namespace {

using testing::ElementsAre;

// Notes each step of its routines with the frame it ran in.
class Runner : public engine::Behaviour {
public:
    std::vector<std::string> steps;

    // The frame count is 0 until the first RunFrames, so a step noted inside StartRoutine in a
    // fresh test reads "begin@0".
    void Note(const std::string& step) { steps.push_back(step + "@" + std::to_string(engine::Time::frameCount())); }

    engine::Routine Frames(int count) {
        Note("begin");
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame{};
            Note("frame");
        }
    }
    engine::Routine Seconds(float seconds) {
        Note("begin");
        co_await engine::WaitForSeconds{seconds};
        Note("done");
    }
    engine::Routine RealSeconds(float seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        Note("done");
    }
    engine::Routine EndOfFrame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::WaitForEndOfFrame{};
            Note("end");
        }
    }
    // The flag is held by reference so that the test can change it between frames. The caller's
    // variable must therefore live until the routine ends.
    engine::Routine Until(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        Note("until");
    }
    engine::Routine While(const bool& flag) {
        co_await engine::WaitWhile{[&flag] { return flag; }};
        Note("while");
    }
    engine::Routine Outer() {
        Note("outer");
        co_await Frames(2);
        Note("outer again");
    }
    engine::Routine Failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("step failed");
    }
    // The note after the await would appear only if the exception of the inner routine were
    // swallowed instead of ending this one too.
    engine::Routine OuterOfFailing() {
        co_await Failing();
        Note("never");
    }
};

// A guard in the routine's frame shows when the frame is destroyed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

class Guarded : public engine::Behaviour {
public:
    int steps = 0;
    // The loop has no exit, so the guard's destructor can run only when the suspended coroutine is
    // destroyed from outside. The first step is counted inside StartRoutine, then one in each
    // frame.
    engine::Routine Forever(bool* destroyed) {
        Guard guard{destroyed};
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
};

// An operation finished by hand: the test sets the flag between frames, which fixes the frame in
// which the waiter may go on.
class Operation : public engine::AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
};

class RoutineTest : public testing::Test {
protected:
    // The returned pointer does not own anything; it dangles once the component or its object has
    // been destroyed.
    template <class T = Runner>
    T* Make(const std::string& name = "runner") {
        return engine::New<engine::GameObject>(name)->AddComponent<T>();
    }
    // Keep this above host: members are destroyed in reverse order, so the host goes first and a
    // guard released with it can still write here.
    bool destroyed = false;  // set by a Guard; outlives the host, which may destroy the routine last
    engine::TestHost host;   // 60 frames per second
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    Runner* r = Make();
    r->StartRoutine(r->Frames(1));
    EXPECT_THAT(r->steps, ElementsAre("begin@0"));
}

// Started in frame 1, the routine notes "begin@1" and then needs three more frames. The fourth
// call to RunFrames' loop is frame 5, where nothing is left to run and no further step is noted.
TEST_F(RoutineTest, NextFrameAdvancesOncePerFrame) {
    Runner* r = Make();
    host.RunFrames(1);
    engine::RoutineHandle handle = r->StartRoutine(r->Frames(3));
    EXPECT_TRUE(handle.IsRunning());
    host.RunFrames(4);
    EXPECT_THAT(r->steps, ElementsAre("begin@1", "frame@2", "frame@3", "frame@4"));
    EXPECT_FALSE(handle.IsRunning());
}

// One wait and the frame that should end it, counted from a start in frame 0.
struct SecondsCase {
    const char* name;
    float seconds;
    float timeScale;
    int resumeFrame;
};

class RoutineSeconds : public RoutineTest, public testing::WithParamInterface<SecondsCase> {};

// Each frame adds timeScale / 60 seconds of scaled time. Half a second at half speed takes 0.5 /
// (0.5 / 60) = 60 frames, and one second at double speed takes 1 / (2 / 60) = 30.
TEST_P(RoutineSeconds, ResumesInTheFrameTheScaledTimeIsReached) {
    const SecondsCase& c = GetParam();
    engine::Time::timeScale(c.timeScale);
    Runner* r = Make();
    r->StartRoutine(r->Seconds(c.seconds));
    // Stops one frame short to prove that the wait does not end early. For the zero wait this runs
    // no frame at all, and the next one already resumes it.
    host.RunFrames(c.resumeFrame - 1);
    EXPECT_THAT(r->steps, ElementsAre("begin@0"));
    host.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("begin@0", "done@" + std::to_string(c.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineSeconds,
                         testing::Values(SecondsCase{"HalfSecond", 0.5f, 1, 30}, SecondsCase{"OneSecond", 1, 1, 60},
                                         SecondsCase{"ZeroWaitsAFrame", 0, 1, 1},
                                         SecondsCase{"HalfSpeed", 0.5f, 0.5f, 60},
                                         SecondsCase{"DoubleSpeed", 1, 2, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wait of 0.1 seconds is 6 frames. With the scale at 0 the real-time wait ends in frame 6 while
// the scaled one has made no progress; it needs 6 more frames at scale 1 and ends in frame 12.
TEST_F(RoutineTest, PausedTimeHoldsScaledWaitsButNotRealOnes) {
    Runner* r = Make();
    r->StartRoutine(r->Seconds(0.1f));
    r->StartRoutine(r->RealSeconds(0.1f));
    engine::Time::timeScale(0);
    host.RunFrames(6);
    EXPECT_THAT(r->steps, ElementsAre("begin@0", "done@6"));
    engine::Time::timeScale(1);
    host.RunFrames(6);
    EXPECT_THAT(r->steps, ElementsAre("begin@0", "done@6", "done@12"));
}

// The routine starts from Update in frame 1, before that frame renders, so its first wait can end
// in the same frame. Two waits give an end in frames 1 and 2, and frame 3 shows only the render
// note.
TEST_F(RoutineTest, EndOfFrameComesAfterRenderingOfTheSameFrame) {
    struct Starter : Runner {
        void Update() override {
            if (engine::Time::frameCount() == 1) StartRoutine(EndOfFrame(2));
        }
    };
    Starter* r = Make<Starter>();
    int hook = engine::Engine::AddHook(engine::FramePhase::Render, [r] { r->Note("render"); });
    host.RunFrames(3);
    // The hook captures a raw pointer to the behaviour, so it is taken out while that object still
    // exists.
    engine::Engine::RemoveHook(hook);
    EXPECT_THAT(r->steps, ElementsAre("render@1", "end@1", "render@2", "end@2", "render@3"));
}

// A condition that already holds lets the routine go on inside StartRoutine, for WaitUntil with
// true as for WaitWhile with false. The second Until starts with false, stays put in frames 1 and
// 2, and ends in frame 3 after the flag changes.
TEST_F(RoutineTest, ConditionsAreCheckedAtOnceThenOncePerFrame) {
    Runner* r = Make();
    bool flag = true;
    r->StartRoutine(r->Until(flag));
    EXPECT_THAT(r->steps, ElementsAre("until@0")) << "already true: no wait";

    flag = false;
    r->StartRoutine(r->Until(flag));
    r->StartRoutine(r->While(flag));
    EXPECT_THAT(r->steps, ElementsAre("until@0", "while@0"));
    host.RunFrames(2);
    flag = true;
    host.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("until@0", "while@0", "until@3"));
}

TEST_F(RoutineTest, AsyncOperationResumesTheFrameAfterItIsDone) {
    struct Waiter : Runner {
        engine::Routine Await(std::shared_ptr<Operation> op) {
            co_await op;
            Note("done");
        }
    };
    Waiter* r = Make<Waiter>();
    auto op = std::make_shared<Operation>();
    r->StartRoutine(r->Await(op));
    host.RunFrames(3);
    EXPECT_TRUE(r->steps.empty());
    // Set after frame 3 has ended, so frame 4 is the first that can notice it.
    op->done = true;
    host.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("done@4"));
}

// The inner routine ends in frame 2 and the outer one continues in that same frame; returning from
// a nested routine costs no extra frame.
TEST_F(RoutineTest, AwaitedRoutineRunsItsFirstStepAtOnceAndResumesItsCaller) {
    Runner* r = Make();
    r->StartRoutine(r->Outer());
    EXPECT_THAT(r->steps, ElementsAre("outer@0", "begin@0"));
    host.RunFrames(3);
    EXPECT_THAT(r->steps, ElementsAre("outer@0", "begin@0", "frame@1", "frame@2", "outer again@2"));
}

// Failing throws only after a NextFrame, so the error arises while the host plays a frame and not
// inside StartRoutine. It must not escape RunFrames; the handle of the outer routine shows that
// the caller ended with it.
TEST_F(RoutineTest, FailingRoutineIsLoggedAndEndsItsCallers) {
    engine::LogCapture log;
    Runner* r = Make();
    engine::RoutineHandle handle = r->StartRoutine(r->OuterOfFailing());
    host.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "step failed"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(r->steps.empty());
}

// One way to stop a routine, given its owner and handle, and whether it should really stop.
struct StopCase {
    const char* name;
    std::function<void(Guarded*, engine::RoutineHandle)> stop;
    bool stops;
};

class RoutineStop : public RoutineTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStop, StopsAndDestroysTheRoutineAtOnce) {
    const StopCase& c = GetParam();
    // The parent exists for the case that deactivates it; the other cases leave it alone.
    engine::Ref<engine::GameObject> parent = engine::New<engine::GameObject>("parent");
    Guarded* g = Make<Guarded>("owner");
    g->transform()->SetParent(parent->transform());
    engine::RoutineHandle handle = g->StartRoutine(g->Forever(&destroyed));
    host.RunFrames(2);
    // Some cases destroy the owner here. From this point g may be used only when the routine is
    // expected to go on, while the handle can still be asked in either case.
    c.stop(g, handle);
    EXPECT_EQ(destroyed, c.stops);
    EXPECT_EQ(handle.IsRunning(), !c.stops);
    if (!c.stops) {
        int steps = g->steps;
        host.RunFrames(2);
        // One step per frame, so two frames add exactly two.
        EXPECT_EQ(g->steps, steps + 2);
    }
}

// Deactivating the object or a parent ends its routines, but disabling just the behaviour does
// not.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStop,
    testing::Values(
        StopCase{"OwnerDestroyedAtOnce", [](Guarded* g, auto) { engine::Object::DestroyImmediate(g); }, true},
        StopCase{"ObjectDestroyedAtOnce", [](Guarded* g, auto) { engine::Object::DestroyImmediate(g->gameObject()); },
                 true},
        StopCase{"ObjectDeactivated", [](Guarded* g, auto) { g->gameObject()->SetActive(false); }, true},
        StopCase{"ParentDeactivated",
                 [](Guarded* g, auto) { g->transform()->parent()->gameObject()->SetActive(false); }, true},
        StopCase{"StopRoutine", [](Guarded* g, engine::RoutineHandle h) { g->StopRoutine(h); }, true},
        StopCase{"StopAllRoutines", [](Guarded* g, auto) { g->StopAllRoutines(); }, true},
        StopCase{"BehaviourDisabledKeepsRunning", [](Guarded* g, auto) { g->enabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DeferredDestructionStopsTheRoutineAtTheEndOfTheFrame) {
    Guarded* g = Make<Guarded>();
    g->StartRoutine(g->Forever(&destroyed));
    // Unlike DestroyImmediate, this only marks the object. The coroutine survives the call and
    // goes when the next frame ends.
    engine::Object::Destroy(g->gameObject());
    EXPECT_FALSE(destroyed);
    host.RunFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    struct SelfDestroying : engine::Behaviour {
        engine::Routine Run() {
            co_await engine::NextFrame{};
            DestroyImmediate(gameObject());
            co_await engine::NextFrame{};  // never resumed: the frame is destroyed here
        }
    };
    auto* s = Make<SelfDestroying>();
    // The behaviour is gone after the first frame, so the result is read from this Ref, which
    // turns false when its object is destroyed.
    engine::Ref<engine::GameObject> go = s->gameObject();
    s->StartRoutine(s->Run());
    // The object dies in frame 1; the two frames after it would expose any attempt to resume the
    // dead routine.
    host.RunFrames(3);
    EXPECT_FALSE(go);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
    engine::LogCapture log;
    Runner* r = Make();
    r->gameObject()->SetActive(false);
    engine::RoutineHandle handle = r->StartRoutine(r->Frames(1));
    EXPECT_FALSE(handle.IsRunning());
    // Frames notes "begin" before its first wait, so an empty list means that the body was never
    // entered.
    EXPECT_TRUE(r->steps.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "inactive"));
}

}  // namespace
