/*
 * Checks the engine's clocks, which are static state. The first test feeds Time from a manual
 * clock and begins frames itself; the others let a TestHost with a fixed step do both.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"

namespace {

using engine::Time;

TEST(TimeTest, OneSlowFrameMovesTheSmoothedTimeOnlyPartWay) {
    engine::ManualClock clock;
    Time::Reset(&clock);
    for (int i = 0; i < 30; ++i) {
        clock.Advance(0.02);
        Time::BeginFrame();
    }
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.02f, 1e-6f);
    clock.Advance(0.5);
    Time::BeginFrame();
    EXPECT_NEAR(Time::deltaTime(), 0.5f, 1e-6f);
    EXPECT_GT(Time::smoothDeltaTime(), 0.02f);
    EXPECT_LT(Time::smoothDeltaTime(), 0.25f);
    // Detaches Time from the local clock before that goes out of scope, and clears the smoothed
    // value.
    Time::Reset(nullptr);
    EXPECT_EQ(Time::smoothDeltaTime(), 0);
}

TEST(TimeTest, ScaledAndUnscaledClocksUnderAFixedStep) {
    engine::TestHost host(0.1f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::deltaTime(), 0);
    host.RunFrames(2);
    Time::timeScale(0.5f);
    host.RunFrames(2);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
    // Two frames of 0.1 and two at half speed of 0.05 add up to 0.3, while unscaled time counts 4
    // * 0.1 = 0.4.
    EXPECT_NEAR(Time::time(), 0.3f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.4f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4f, 1e-6f) << "the manual clock is the real time";

    EXPECT_GT(Time::smoothDeltaTime(), 0.05f) << "on its way from 0.1 to the scaled 0.05";
    EXPECT_LT(Time::smoothDeltaTime(), 0.1f);
    host.RunFrames(60);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.05f, 1e-4f) << "steady frames settle on their time";

    engine::LogCapture log;
    Time::timeScale(-1);
    // A negative scale is refused with a warning and the earlier 0.5 stays.
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "negative"));
}

TEST(TimeTest, RunForRunsWholeFramesUntilTheTimeIsReached) {
    engine::TestHost host;
    host.RunFor(1);
    EXPECT_EQ(Time::frameCount(), 60);
    // 0.01 is less than one frame of 1 / 60, yet it still costs a whole frame.
    host.RunFor(0.01f);
    EXPECT_EQ(Time::frameCount(), 61);
}

}  // namespace
