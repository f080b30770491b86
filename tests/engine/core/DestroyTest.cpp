/*
 * Destroys objects and components at the end of a frame, after a delay, at once, twice over and
 * from inside hooks, then checks what is left. Results are read from Refs, which turn false once
 * their target is gone, and from the shared HookLog that Recorder components append to. The
 * fixture's host runs frames on demand, so a deferred destruction takes effect only when a test
 * runs one. Destroyer makes the request from within a frame's Update, where the difference between
 * deferred and immediate shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "HookLog.h"

namespace {

using enginetest::HookLog;
using enginetest::MakeRecorder;
using enginetest::Recorder;
using testing::ElementsAre;

class DestroyTest : public testing::Test {
protected:
    // The log is one static list for the whole process, so entries left by an earlier test would
    // spoil the counts.
    void SetUp() override { HookLog().clear(); }
    engine::TestHost host;
};

// Destroys its target in Update of the given frame, deferred or at once.
class Destroyer : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    int onFrame = 1;
    bool immediate = false;
    // Sampled straight after the call while Update is still running: true after a deferred
    // destruction, false after an immediate one.
    bool targetAliveAfterwards = false;

protected:
    void Update() override {
        if (engine::Time::frameCount() != onFrame) return;
        if (immediate)
            DestroyImmediate(target.Get());
        else
            Destroy(target.Get());
        targetAliveAfterwards = static_cast<bool>(target);
    }
};

TEST_F(DestroyTest, DeferredDestructionEndsTheFrameAndEveryRefReadsAbsent) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->transform());
    engine::Ref<engine::GameObject> parentObject = parent->gameObject();
    engine::Ref<Recorder> childRef = child;
    engine::Ref<engine::Transform> childTransform = child->transform();
    auto* destroyer = engine::New<engine::GameObject>("d")->AddComponent<Destroyer>();
    destroyer->target = parentObject.Get();
    destroyer->onFrame = 2;

    host.RunFrames(2);
    EXPECT_TRUE(destroyer->targetAliveAfterwards) << "alive until the end of the frame";
    EXPECT_FALSE(parentObject);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(engine::GameObject::Find("c"));
    // Only the destroyer's own object is left as a root.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 1);
    // The log also holds the creation and update hooks of both frames, so just its tail is
    // compared. The whole subtree is disabled before the first OnDestroy, parent ahead of child in
    // both passes.
    EXPECT_THAT(std::vector<std::string>(HookLog().end() - 4, HookLog().end()),
                ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"));

    engine::Object::Destroy(parentObject.Get());  // absent: harmless
    host.RunFrames(1);
}

// Three requests fall in the same frame, two for the object and one for a component that goes with
// it anyway; they must collapse into a single teardown.
TEST_F(DestroyTest, DestroyingTwiceRunsTheHooksOnce) {
    Recorder* r = MakeRecorder("twice");
    engine::Object::Destroy(r->gameObject());
    engine::Object::Destroy(r->gameObject());
    engine::Object::Destroy(r);
    host.RunFrames(1);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "twice:OnDestroy"), 1);
}

TEST_F(DestroyTest, DestroyedObjectGetsNoMoreUpdatesInItsLastFrame) {
    auto* destroyer = engine::New<engine::GameObject>("d")->AddComponent<Destroyer>();  // updated first
    Recorder* victim = MakeRecorder("victim");
    destroyer->target = victim->gameObject();
    destroyer->onFrame = 2;
    host.RunFrames(3);
    // Three frames run, but the victim is updated in frame 1 alone. In frame 2 the destroyer, made
    // first, marks it before its turn, and that also cancels the LateUpdate of that frame.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "victim:Update"), 1);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "victim:LateUpdate"), 1);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    Recorder* r = MakeRecorder("keep");
    engine::Ref<engine::GameObject> go = r->gameObject();
    engine::Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r) << "still there until the frame ends";
    host.RunFrames(1);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(DestroyTest, ImmediateDestructionDuringAFrame) {
    Recorder* victim = MakeRecorder("now");
    auto* destroyer = engine::New<engine::GameObject>("d")->AddComponent<Destroyer>();
    destroyer->target = victim->gameObject();
    destroyer->immediate = true;
    host.RunFrames(1);
    EXPECT_FALSE(destroyer->targetAliveAfterwards);
}

TEST_F(DestroyTest, DelayedDestructionWaitsForScaledTime) {
    Recorder* r = MakeRecorder("later");
    engine::Ref<Recorder> ref = r;
    engine::Object::Destroy(r->gameObject(), 0.5f);
    // A host frame lasts 1/60 s, so 29 frames reach about 0.483 s, short of the 0.5 s delay, and
    // the 30th reaches it.
    host.RunFrames(29);
    EXPECT_TRUE(ref);
    host.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, TransformCannotBeDestroyedOnItsOwn) {
    engine::LogCapture log;
    engine::Ref<engine::GameObject> go = engine::New<engine::GameObject>("solid");
    // Both ways of destroying are refused with a warning, and the object keeps its Transform.
    engine::Object::Destroy(go->transform());
    engine::Object::DestroyImmediate(go->transform());
    host.RunFrames(1);
    ASSERT_TRUE(go);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "cannot be destroyed"));
}

TEST_F(DestroyTest, HookThatDestroysItsOwnParentDoesNotUpsetTheTeardown) {
    struct Vengeful : engine::Behaviour {
        // Runs while the child is already being torn down, so the parent's teardown comes back to
        // a child that is half gone.
        void OnDestroy() override { DestroyImmediate(transform()->parent()->gameObject()); }
    };
    engine::Ref<engine::GameObject> parent = engine::New<engine::GameObject>("parent");
    engine::Ref<engine::GameObject> child = engine::New<engine::GameObject>("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Vengeful>();
    std::size_t before = engine::Object::LiveObjectCount();
    engine::Object::DestroyImmediate(child.Get());
    EXPECT_FALSE(child);
    EXPECT_FALSE(parent);
    // Five objects go, each counted once: two GameObjects, their two Transforms and the Vengeful
    // component. A child torn down twice would upset this difference.
    EXPECT_EQ(engine::Object::LiveObjectCount(), before - 5);
}

}  // namespace

namespace {

TEST_F(DestroyTest, DestructionsInLaterFramesLeaveTheOthersUpdating) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    Recorder* c = MakeRecorder("c");
    Recorder* d = MakeRecorder("d");
    host.RunFrames(1);
    engine::Object::Destroy(a->gameObject());
    host.RunFrames(1);  // the update list closes a's gap
    engine::Object::Destroy(c->gameObject());
    host.RunFrames(1);
    // Counts are taken after a and c have gone, so the next two frames must add exactly two to
    // each survivor; a badly closed gap would skip an entry or run it twice.
    int bUpdates = b->updates, dUpdates = d->updates;
    host.RunFrames(2);
    EXPECT_EQ(b->updates, bUpdates + 2);
    EXPECT_EQ(d->updates, dUpdates + 2);
    // c was updated in frames 1 and 2, and its destruction was requested before frame 3.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "c:Update"), 2);
}

}  // namespace

namespace {

TEST_F(DestroyTest, AnObjectThatDestroysItselfWhileBeingSwitchedOffGoesWithItsChildren) {
    struct Quitter : engine::Behaviour {
        bool onEnable = false;
        void OnEnable() override {
            if (onEnable) DestroyImmediate(gameObject());
        }
        void OnDisable() override {
            if (!onEnable) DestroyImmediate(gameObject());
        }
    };
    for (bool onEnable : {false, true}) {
        HookLog().clear();
        engine::Ref<engine::GameObject> go = engine::New<engine::GameObject>("quitter");
        // An inactive object holds back OnEnable, which leaves time to set the flag before
        // SetActive(true) runs the hook. In the other round the object starts active and the hook
        // that fires is OnDisable.
        if (onEnable) go->SetActive(false);
        go->AddComponent<Quitter>()->onEnable = onEnable;
        engine::Ref<Recorder> child = MakeRecorder("child", go->transform());
        go->SetActive(onEnable);
        EXPECT_FALSE(go) << onEnable;
        EXPECT_FALSE(child) << onEnable;
    }
}

}  // namespace
