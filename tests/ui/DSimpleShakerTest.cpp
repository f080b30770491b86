/*
 * Runs one shake from start to rest on an object at (10, 10). The multiplier stretches both the
 * distance and the duration, and the position at the start is the one restored at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DSimpleShaker.h"

namespace {

using engine::Vector3;

TEST(DSimpleShakerTest, AShakeRunsToItsEndAndScalesWithItsMultiplier) {
    engine::TestHost host(0.05f);
    auto go = engine::New<engine::GameObject>("Shaken");
    go->transform()->localPosition(Vector3(10, 10, 0));
    DSimpleShaker* shaker = go->AddComponent<DSimpleShaker>();
    EXPECT_EQ(DSimpleShaker::GetInstance(), nullptr) << "no shaker has started yet";
    shaker->animCurve = engine::AnimationCurve::Constant(0, 1, 1);  // a steady push, easy to measure
    shaker->easeType = engine::Ease::Linear;
    host.RunFrames(1);
    EXPECT_EQ(DSimpleShaker::GetInstance(), shaker);

    shaker->DoShake(2);
    host.RunFrames(1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(11, 12, 0)) << "twice as far";
    // Moving the object in mid-shake must not change its resting place. The check below falls at
    // 0.9 s, the next at 1.1 s, either side of the 1 s end.
    go->transform()->localPosition(Vector3(50, 50, 0));
    shaker->DoShake();  // ignored while shaking
    host.RunFor(0.85f);
    EXPECT_TRUE(shaker->shaking) << "twice as long: 1 s";
    host.RunFor(0.2f);
    EXPECT_FALSE(shaker->shaking);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 10, 0)) << "back at rest";
}

}  // namespace
