#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"

namespace {

using engine::Time;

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
    EXPECT_NEAR(Time::time(), 0.3f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.4f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4f, 1e-6f) << "the manual clock is the real time";

    engine::LogCapture log;
    Time::timeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "negative"));
}

TEST(TimeTest, RunForRunsWholeFramesUntilTheTimeIsReached) {
    engine::TestHost host;
    host.RunFor(1);
    EXPECT_EQ(Time::frameCount(), 60);
    host.RunFor(0.01f);
    EXPECT_EQ(Time::frameCount(), 61);
}

}  // namespace
