/*
 * Drives the tween engine by hand, one Tick per simulated frame, and checks the values and
 * completions it reports. The fixture supplies an owner object, a vector for delivered values and
 * a counter that the completion callback from Params increases. The engine's tweens are shared by
 * the whole process, so the teardown has to empty it before the next test ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenEngine.h"

namespace {

using namespace engine;

class TweenEngineTest : public ::testing::Test {
protected:
    // Tweens that still run hold callbacks pointing at this fixture or at locals of the finished
    // test, so a later Tick must not find them.
    void TearDown() override {
        TweenEngine::Clear();
        Object::DestroyImmediate(owner.Get());
    }
    // A negative unscaled step means that both clocks move by dt. Passing both lets a test hold
    // the scaled clock at 0 while the other advances.
    void Frames(int n, float dt = 0.1f, float unscaled = -1) {
        for (int i = 0; i < n; ++i) TweenEngine::Tick(dt, unscaled < 0 ? dt : unscaled);
    }
    TweenParams Params(float duration, Ease ease = Ease::Linear) {
        TweenParams p;
        p.duration = duration;
        p.ease = ease;
        // The callback captures the fixture, so all tweens built from these parameters share one
        // counter and a test with several sees their sum.
        p.onComplete = [this] { ++completions; };
        return p;
    }
    Ref<Object> owner = New<Object>();
    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweenEngineTest, AValueRunsThroughItsEaseAndEndsExactly) {
    TweenEngine::Value(owner, 10.0f, 20.0f, Params(1.0f, Ease::InQuad), [this](float v) { values.push_back(v); });
    EXPECT_TRUE(values.empty()) << "nothing happens before the first frame";
    Frames(5);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_NEAR(values[0], 10.1f, 1e-4);  // 0.1 s already counts
    // InQuad squares the progress: the fifth frame gives 10 + 10 * 0.5 * 0.5 = 12.5.
    EXPECT_NEAR(values[4], 12.5f, 1e-4);
    // Eleven frames tick in total but ten values arrive, since the tenth ends the tween. The
    // comparison is exact because the last value must be the target itself, not a sum that
    // rounding left near it.
    Frames(6);
    EXPECT_EQ(values.back(), 20.0f);
    EXPECT_EQ(values.size(), 10u);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0);
}

TEST_F(TweenEngineTest, EveryEaseShapesTheTweenAndEndsExactly) {
    // The enumerators are walked as integers, so Linear must stay first and InOutBack last with no
    // gaps between. The 20 completions below count one per ease; adding an ease changes that
    // number.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        const Ease ease = static_cast<Ease>(e);
        values.clear();
        TweenEngine::Value(owner, 100.0f, 200.0f, Params(1, ease), [this](float v) { values.push_back(v); });
        Frames(10);
        ASSERT_EQ(values.size(), 10u) << e;
        // Index 1 is the second frame, at progress 0.2, and index 4 the fifth, at 0.5.
        EXPECT_NEAR(values[1], 100 + 100 * Easing::Evaluate(ease, 0.2f), 1e-3) << e;
        EXPECT_NEAR(values[4], 100 + 100 * Easing::Evaluate(ease, 0.5f), 1e-3) << e;
        EXPECT_EQ(values.back(), 200.0f) << e;
    }
    EXPECT_EQ(completions, 20);
}

TEST_F(TweenEngineTest, VectorAndColourValuesInterpolatePerComponent) {
    Vector3 v3;
    Color c;
    Vector2 v2;
    TweenEngine::Value(owner, Vector3(0, 10, -10), Vector3(10, 0, 10), Params(1), [&](Vector3 v) { v3 = v; });
    TweenEngine::Value(owner, Color::black(), Color::white(), Params(1), [&](Color v) { c = v; });
    TweenEngine::Value(owner, Vector2(0, 0), Vector2(4, 8), Params(1), [&](Vector2 v) { v2 = v; });
    // Half way, x has risen to 5, y has fallen to 5 and z is crossing 0. Both colours are opaque,
    // so alpha must stay exactly 1.
    Frames(5);
    EXPECT_NEAR(v3.x, 5, 1e-4);
    EXPECT_NEAR(v3.y, 5, 1e-4);
    EXPECT_NEAR(v3.z, 0, 1e-4);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_NEAR(v2.y, 4, 1e-4);
}

TEST_F(TweenEngineTest, DelayWaitsBeforeTheFirstCycleAndCarriesTheRest) {
    TweenParams p = Params(1);
    p.delay = 0.55f;
    TweenEngine::Value(owner, 0.0f, 1.0f, p, [this](float v) { values.push_back(v); });
    // Five frames make 0.5 s, short of the 0.55 s delay, so not even the start value is delivered.
    // The sixth reaches 0.6 s and leaves 0.05 s for the tween.
    Frames(5);
    EXPECT_TRUE(values.empty());
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.05f, 1e-4) << "the frame's time past the delay counts";
}

TEST_F(TweenEngineTest, LoopsCompleteEveryCycleAndPingPongReturns) {
    TweenParams restart = Params(0.5f);
    restart.loop = LoopMode::Restart;
    TweenHandle looping = TweenEngine::Value(owner, 0.0f, 1.0f, restart, [this](float v) { values.push_back(v); });
    // 1.5 s holds three cycles of five frames, and index 5 is the first frame of the second: 0.1 /
    // 0.5 = 0.2.
    Frames(15);
    EXPECT_EQ(completions, 3);
    EXPECT_NEAR(values[5], 0.2f, 1e-4) << "a new cycle starts from the beginning";
    looping.Stop();
    Frames(10);
    EXPECT_EQ(completions, 3);

    completions = 0;
    values.clear();
    TweenParams pingPong = Params(0.4f, Ease::InQuad);
    pingPong.loop = LoopMode::PingPong;
    TweenEngine::Value(owner, 0.0f, 1.0f, pingPong, [this](float v) { values.push_back(v); });
    Frames(8);
    // Each leg takes four frames. Out, the progress 0.25, 0.5, 0.75, 1 is squared; on the way back
    // the same curve is played in reverse, so 0.75 gives 0.5625 again. Each leg counts as a
    // completion, hence two.
    const std::vector<float> expected = {0.0625f, 0.25f, 0.5625f, 1, 0.5625f, 0.25f, 0.0625f, 0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4) << i;
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenEngineTest, AZeroLengthLoopEndsOneCyclePerFrame) {
    TweenParams p = Params(0);
    p.loop = LoopMode::PingPong;
    TweenEngine::Value(owner, 0.0f, 1.0f, p, [this](float v) { values.push_back(v); });
    // With no duration a cycle is over as soon as it begins, so one tick could loop forever. One
    // leg per tick is expected instead: end, start, end, start.
    Frames(4);
    EXPECT_EQ(values, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_EQ(completions, 4);
}

TEST_F(TweenEngineTest, TimeScaleSlowsTweensUnlessIgnored) {
    float scaled = 0, unscaled = 0;
    TweenParams p = Params(1);
    TweenEngine::Value(owner, 0.0f, 1.0f, p, [&](float v) { scaled = v; });
    p.ignoreTimeScale = true;
    TweenEngine::Value(owner, 0.0f, 1.0f, p, [&](float v) { unscaled = v; });
    // The scaled step is 0 and the unscaled one 0.1, so four frames move the second tween alone to
    // 0.4.
    Frames(4, 0.0f, 0.1f);  // the game clock is paused
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.4f, 1e-4);
}

TEST_F(TweenEngineTest, PauseResumeAndStopEveryTweenOfAnObject) {
    auto other = New<Object>();
    float mine = 0, theirs = 0;
    TweenEngine::Value(owner, 0.0f, 1.0f, Params(1), [&](float v) { mine = v; });
    TweenEngine::Value(owner, 0.0f, 1.0f, Params(1), [&](float) {});
    TweenEngine::Value(other, 0.0f, 1.0f, Params(1), [&](float v) { theirs = v; });
    EXPECT_EQ(TweenEngine::CountOf(owner.Get()), 2);
    TweenEngine::PauseAll(owner.Get());
    Frames(3);
    EXPECT_EQ(mine, 0);
    EXPECT_NEAR(theirs, 0.3f, 1e-4);
    TweenEngine::ResumeAll(owner.Get());
    Frames(1);
    EXPECT_NEAR(mine, 0.1f, 1e-4) << "paused time does not count";
    // Stopping leaves the last delivered value in place and fires no completion. The other tween,
    // 0.4 s in by now, runs on to its end.
    TweenEngine::StopAll(owner.Get());
    Frames(20);
    EXPECT_NEAR(mine, 0.1f, 1e-4);
    EXPECT_EQ(completions, 1) << "only the other object's tween completed";
    Object::DestroyImmediate(other.Get());
}

TEST_F(TweenEngineTest, ADestroyedOwnerDropsItsTweensWithoutCallbacks) {
    TweenHandle handle = TweenEngine::Value(owner, 0.0f, 1.0f, Params(0.3f), [this](float v) { values.push_back(v); });
    Frames(1);
    Object::Destroy(owner.Get());
    // No host runs here, so the destroy queue is drained by hand before the handle is asked.
    Object::ProcessDestroyQueue();
    EXPECT_FALSE(handle.IsActive());
    Frames(5);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(TweenEngine::Value(owner, 0.0f, 1.0f, Params(1), nullptr).IsActive()) << "no owner, no tween";
}

TEST_F(TweenEngineTest, CallbacksMayStopTheirTweenOrStartTheNext) {
    TweenHandle self;
    int updates = 0;
    // The lambda captures self by reference and reads it after the assignment; that holds because
    // no callback runs before the first Tick.
    self = TweenEngine::Value(owner, 0.0f, 1.0f, Params(1), [&](float) {
        ++updates;
        self.Stop();
    });
    TweenParams chained = Params(0.2f);
    // This replaces the counting callback from Params, so it counts for itself. It fires on the
    // second frame; the tween it starts delivers first on the third and adds the second completion
    // through its own Params.
    chained.onComplete = [&] {
        ++completions;
        TweenEngine::Value(owner, 0.0f, 1.0f, Params(0.2f), [this](float v) { values.push_back(v); });
    };
    TweenEngine::Value(owner, 0.0f, 1.0f, chained, nullptr);
    Frames(2);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(values.empty()) << "a tween made during a frame starts in the next";
    Frames(1);
    EXPECT_EQ(values.size(), 1u);
    Frames(5);
    EXPECT_EQ(completions, 2);
}

}  // namespace
