/*
 * Plays position and scale animations on one object under a simulated host, and checks where the
 * object is after stretches of host time. Each test builds the component through the fixture,
 * starts it forwards, backwards or by switching, runs the host past a delay or a whole play, then
 * compares the transform, the control's state and the shared completion count. Expected values
 * depend on the order of the runs, since each play begins where the previous one left the object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DSelfAnimation.h"
#include "ui/DrovDemoControl.h"
#include "ui/SelfAnimation.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = SelfAnimation::SelfAnimType;

// The object is held by a reference that turns false once the object is destroyed, which the last
// check on destroyOnComplete relies on. It is declared after the host, so it is released before
// the host is torn down.
class SelfAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { host.RunFrames(1); }
    template <class T = SelfAnimation>
    T* Make(Type type, Vector3 from, Vector3 to, Vector3 at = {}) {
        go = engine::New<GameObject>("Animated");
        go->transform()->localPosition(at);
        T* anim = go->AddComponent<T>();  // awake now, with nothing to play yet
        anim->m_SelfAnimType = type;
        anim->fromValue = from;
        anim->toValue = to;
        anim->onComplete = [this] { ++completions; };
        return anim;
    }
    Vector3 Position() const { return go->transform()->localPosition(); }
    engine::TestHost host{0.05f};
    engine::Ref<GameObject> go;
    int completions = 0;
};

TEST_F(SelfAnimationTest, RelativeMovesSlideIntoTheCreationPosition) {
    SelfAnimation* anim = Make(Type::Move_RelativePosition, {0, -100, 0}, {0, 0, 0}, {10, 20, 0});
    EXPECT_EQ(anim->OriginPosition(), Vector3(10, 20, 0));
    anim->delay = 0.2f;
    anim->StartAnimation();
    EXPECT_EQ(Position(), Vector3(10, 20, 0)) << "without an initial value it waits out the delay in place";
    // Of these 0.25 s, 0.2 s are delay, so the slide is only just under way: y lies between 20 -
    // 100 = -80 and 20.
    host.RunFor(0.25f);
    EXPECT_LT(Position().y, 20) << "sliding up from below";
    EXPECT_GT(Position().y, -80);
    host.RunFor(0.6f);
    EXPECT_EQ(Position(), Vector3(10, 20, 0));
    EXPECT_EQ(completions, 1);

    anim->enableInitValue = true;
    anim->StartAnimation();
    EXPECT_EQ(Position(), Vector3(10, -80, 0)) << "with one it jumps 100 below at once";
}

TEST_F(SelfAnimationTest, ForwardDelayIsTheComponentsAndBackwardDelayTheCallers) {
    SelfAnimation* anim = Make(Type::Scale, {0, 0, 0}, {1, 1, 1});
    anim->StartAnimation(0.3f);
    EXPECT_GT(go->transform()->localScale().x, 0) << "forwards ignores the argument and starts at once";
    host.RunFor(0.6f);
    // The wait is passed in by the caller here; the 0.25 s run below stops just short of it, so
    // the scale must still be 1.
    anim->StartAnimationRevert(0.3f);
    host.RunFor(0.25f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1)) << "backwards waits 0.3 s";
    host.RunFor(0.6f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(SelfAnimationTest, SwitchingAlternatesForwardsAndBackwards) {
    SelfAnimation* anim = Make(Type::Move, {0, 0, 0}, {0, 50, 0});
    anim->delay_Revert = 0.2f;
    anim->SwitchAnimation();
    host.RunFor(0.6f);
    EXPECT_EQ(Position(), Vector3(0, 50, 0));
    anim->SwitchAnimation();
    host.RunFor(0.15f);
    EXPECT_EQ(Position(), Vector3(0, 50, 0)) << "backwards after delay_Revert";
    host.RunFor(0.7f);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    anim->SwitchAnimation();
    host.RunFor(0.6f);
    EXPECT_EQ(Position(), Vector3(0, 50, 0));
    // Each of the three switches completes once, the backward play included.
    EXPECT_EQ(completions, 3);
}

TEST_F(SelfAnimationTest, HidingPausesAndDestroyingKills) {
    SelfAnimation* anim = Make(Type::Move, {0, 0, 0}, {0, 100, 0});
    anim->time = 1;
    anim->StartAnimation();
    host.RunFor(0.25f);
    go->SetActive(false);
    EXPECT_EQ(anim->m_Control->m_State, DrovDemoControl::State::Paused);
    // The height is recorded while hidden; a further second, as long as the whole play, must not
    // change it.
    const float y = Position().y;
    host.RunFor(1);
    EXPECT_EQ(Position().y, y);
    go->SetActive(true);
    host.RunFor(1);
    EXPECT_EQ(Position().y, 100);

    // Taken before the restart, so the check below looks at the earlier play's control whatever
    // the component holds afterwards.
    auto control = anim->m_Control;
    anim->loop = DrovDemoAnimation::LoopType::Loop;
    anim->destroyOnComplete = true;
    anim->time = 0.2f;
    anim->StartAnimation();
    EXPECT_EQ(control->m_State, DrovDemoControl::State::Kill) << "a new start kills the last";
    host.RunFor(0.3f);
    EXPECT_FALSE(go) << "a looping play with destroyOnComplete goes after its first cycle";
    // One completion from the first play and one from the single looping cycle.
    EXPECT_EQ(completions, 2);
}

TEST_F(SelfAnimationTest, TheShownVariantReplaysOnEveryShow) {
    DSelfAnimation* anim = Make<DSelfAnimation>(Type::Move, {0, 0, 0}, {0, 100, 0});
    anim->time = 0.2f;
    go->SetActive(false);
    go->SetActive(true);
    // Hidden half way through the 0.2 s play; the 0.3 s that follow are enough to finish it while
    // inactive.
    host.RunFor(0.1f);
    go->SetActive(false);
    host.RunFor(0.3f);
    EXPECT_EQ(Position().y, 100) << "hiding does not pause it";
    go->SetActive(true);
    EXPECT_LT(Position().y, 100) << "showing plays from the start";
}

}  // namespace
