/*
 * Checks the timed runs behind waits, value tweens and object moves. Each call starts a run on one
 * shared scheduler object, takes its first step before returning, and hands back a control whose
 * state can pause or kill the run. Later steps come with the host's frames, so the tests count
 * frames or seconds closely. The completion callback runs at the end of each cycle, which for a
 * looping run means many times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/DrovDemoControl.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Loop = DrovDemoAnimation::LoopType;
using State = DrovDemoControl::State;

class DrovDemoAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { host.RunFrames(1); }  // a frame time to progress with
    engine::TestHost host;
    std::vector<float> values;
    int completions = 0;
    // The closure refers to the fixture, so it can count for runs that go on after the call which
    // started them.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

TEST_F(DrovDemoAnimationTest, WaitsOfNothingReturnAtOnceAndNegativeOnesNever) {
    EXPECT_EQ(DrovDemoAnimation::Wait(-1, Count()), nullptr);
    EXPECT_EQ(DrovDemoAnimation::WaitFrames(-1, Count()), nullptr);
    host.RunFrames(5);
    EXPECT_EQ(completions, 0);
    // A zero wait still returns a control, in the Playing state, although its callback has already
    // run. A negative wait returns null, so callers must check before using the control.
    auto control = DrovDemoAnimation::Wait(0, Count());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->m_State, State::Playing);
    EXPECT_EQ(completions, 1) << "called back inside the call";
    DrovDemoAnimation::WaitFrames(0, Count());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(DrovDemoAnimation::Instance().Name(), "[DROVDEMO Animation]");
}

TEST_F(DrovDemoAnimationTest, FloatToProgressesFromInsideTheCallAndEndsExactly) {
    DrovDemoAnimation::FloatTo(0, 1, 0.5f, [this](float v) { values.push_back(v); }, Loop::None, Count());
    ASSERT_EQ(values.size(), 1u) << "the first value comes before the call returns";
    // One frame of 1/60 s out of 0.5 s is 1/30 of the way.
    EXPECT_NEAR(values[0], 1 / 30.0f, 1e-4) << "and already includes this frame's time";
    host.RunFrames(40);
    EXPECT_EQ(values.back(), 1.0f);
    // Half a second is 30 frames. The slack allows for rounding of the frame times, while the last
    // value must be exactly 1.
    EXPECT_GE(values.size(), 30u);
    EXPECT_LE(values.size(), 32u);
    EXPECT_EQ(completions, 1);
}

TEST_F(DrovDemoAnimationTest, ADelayComesBeforeTheValues) {
    DrovDemoAnimation::FloatTo(1, 0, 0.5f, 3.0f, [this](float v) { values.push_back(v); }, Loop::None, Count());
    host.RunFor(2.95f);
    EXPECT_TRUE(values.empty());
    host.RunFor(0.2f);
    ASSERT_FALSE(values.empty());
    // A frame moves the value by about 0.033, so the first one after the delay is still close to
    // 1.
    EXPECT_GT(values.front(), 0.9f) << "falling from 1";
    host.RunFor(1);
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(DrovDemoAnimationTest, PingPongMovesPauseBeforeEveryCycle) {
    auto go = engine::New<GameObject>("Target");
    const Vector3 a(0, 0, 0), b(100, 0, 0);
    // A cycle is 0.5 s of delay plus 1 s of movement. The first ends at 1.5 s, the way back starts
    // at 2 s, and the second cycle ends at 3 s; the checks fall shortly before or after these
    // times.
    auto control = DrovDemoAnimation::Move(go.Get(), a, b, 1.0f, 0.5f, Loop::PingPong, Count());
    host.RunFor(0.45f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3()) << "still in the delay";
    host.RunFor(0.6f);
    EXPECT_GT(go->transform()->localPosition().x, 30);
    host.RunFor(0.5f);  // at 1.55 s the first cycle is over
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform()->localPosition(), b) << "resting at B through the second delay";
    // Now at 2.55 s, 0.55 s into the way back, so x is near 45.
    host.RunFor(1.0f);
    EXPECT_LT(go->transform()->localPosition().x, 60) << "on its way back";
    host.RunFor(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(go->transform()->localPosition(), a);
    control->m_State = State::Kill;
    host.RunFor(5);
    EXPECT_EQ(completions, 2) << "killing a looping request stops every later cycle";
}

TEST_F(DrovDemoAnimationTest, KillingDuringTheDelaySetsNothing) {
    auto go = engine::New<GameObject>("Target");
    // Unlike both ends of the tween, so a write of the start value during the delay would show.
    go->transform()->localScale(Vector3(5, 5, 5));
    auto control = DrovDemoAnimation::Scale(go.Get(), Vector3(0, 0, 0), Vector3(1, 1, 1), 0.5f, 1.0f, Loop::None, Count());
    host.RunFor(0.5f);
    control->m_State = State::Kill;
    host.RunFor(2);
    EXPECT_EQ(go->transform()->localScale(), Vector3(5, 5, 5));
    EXPECT_EQ(completions, 0);
}

TEST_F(DrovDemoAnimationTest, PausingFreezesTheFrameCount) {
    auto control = DrovDemoAnimation::WaitFrames(10, Count());
    host.RunFrames(3);  // with the count inside the call, 4 frames are counted
    control->m_State = State::Paused;
    host.RunFrames(20);
    EXPECT_EQ(completions, 0);
    control->m_State = State::Playing;
    // One count inside the call, three before the pause and six here make the ten. The 20 paused
    // frames add nothing.
    host.RunFrames(6);
    EXPECT_EQ(completions, 0) << "six more frames are counted after the resume";
    host.RunFrames(1);
    EXPECT_EQ(completions, 1) << "and the count is found complete at the next step";
}

TEST_F(DrovDemoAnimationTest, AZeroLengthLoopRunsOneCyclePerFrame) {
    // Each cycle must give way to the next frame even though it takes no time; otherwise this call
    // would never return. One cycle runs in the call and three in the frames after it.
    auto control = DrovDemoAnimation::Wait(0, Count(), Loop::Loop);
    EXPECT_EQ(completions, 1);
    host.RunFrames(3);
    EXPECT_EQ(completions, 4);
    control->m_State = State::Kill;
    host.RunFrames(3);
    EXPECT_EQ(completions, 4);
}

TEST_F(DrovDemoAnimationTest, RunsDieWithTheSchedulerAndANewOneTakesOver) {
    DrovDemoAnimation::Wait(1, Count());
    DrovDemoAnimation& first = DrovDemoAnimation::Instance();
    // The reference must not be used after this. The next request makes a new scheduler, which the
    // last check finds under the same name.
    engine::Object::Destroy(first.gameObject());
    host.RunFor(2);
    EXPECT_EQ(completions, 0) << "the scene object went, and its runs with it";
    DrovDemoAnimation::Wait(0.1f, Count());
    host.RunFor(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameObject::Find("[DROVDEMO Animation]"), DrovDemoAnimation::Instance().gameObject());
}

TEST_F(DrovDemoAnimationTest, ATargetDestroyedMidRunIsLeftAlone) {
    auto go = engine::New<GameObject>("Target");
    DrovDemoAnimation::Rotate(go.Get(), Vector3(), Vector3(0, 0, 90), 1.0f, Loop::None, Count());
    // Gets the rotation under way, so that the target disappears between two writes.
    host.RunFrames(2);
    engine::Object::Destroy(go.Get());
    host.RunFor(2);
    EXPECT_EQ(completions, 1) << "the run goes on and completes without writing to the dead object";
}

}  // namespace
