/*
 * Runs three transform tweens through the host's frame loop until they land, then destroys the
 * object in the middle of a looping tween and checks that neither a callback nor a tween outlives
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/tween/TweenEngine.h"

namespace {

using namespace engine;

TEST(ObjectTweenTest, TransformTweensRunInTheFrameLoopAndStopWithTheirObject) {
    TestHost host(0.1f);
    auto go = New<GameObject>("Panel");
    TweenParams p;
    p.duration = 0.5f;
    TweenEngine::LocalScale(go->transform(), Vector3(0, 0, 0), Vector3(1, 1, 1), p);
    TweenEngine::LocalPosition(go->transform(), Vector3(0, -100, 0), Vector3(0, 0, 0), p);
    TweenEngine::LocalEulerAngles(go->transform(), Vector3(0, 0, 0), Vector3(0, 0, 90), p);
    // One 0.1 s frame is a fifth of 0.5 s: scale 0.2, y -100 + 20 = -80, angle 18.
    host.RunFrames(1);
    EXPECT_NEAR(go->transform()->localScale().x, 0.2f, 1e-4);
    EXPECT_NEAR(go->transform()->localPosition().y, -80, 1e-3);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 18, 1e-3);
    host.RunFrames(4);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(TweenEngine::CountOf(go.Get()), 0);

    p.loop = LoopMode::PingPong;
    int completions = 0;
    p.onComplete = [&] { ++completions; };
    TweenEngine::LocalScale(go->transform(), Vector3(1, 1, 1), Vector3(2, 2, 2), p);
    host.RunFrames(2);
    // Only 0.2 s of the first 0.5 s cycle has run, so no completion can have come before this.
    Object::Destroy(go.Get());
    host.RunFrames(10);
    EXPECT_EQ(completions, 0) << "the tween died with its object";
    EXPECT_EQ(TweenEngine::ActiveCount(), 0);
}

}  // namespace
