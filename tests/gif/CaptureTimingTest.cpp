#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gif/CaptureTiming.h"

namespace {

// The captures taken over display frames of these lengths (seconds).
int Captures(const std::vector<float>& deltas, float interval) {
    float owed = 0;
    int captures = 0;
    for (float delta : deltas) captures += CaptureTiming::TakeCapture(owed, delta, interval) ? 1 : 0;
    return captures;
}

std::vector<float> Repeat(std::vector<float> pattern, int times) {
    std::vector<float> deltas;
    for (int i = 0; i < times; ++i) deltas.insert(deltas.end(), pattern.begin(), pattern.end());
    return deltas;
}

TEST(CaptureTimingTest, EveryCaptureDueIsTakenOnTheNearestDisplayFrame) {
    constexpr float P30 = 1.0f / 30, P60 = 1.0f / 60;
    struct Case {
        const char* what;
        std::vector<float> deltas;
        float interval;
        int captures;
    } cases[] = {
        {"30 fps frames exactly at a 30 fps recording", Repeat({P30}, 300), P30, 300},
        // Frames a tenth of a millisecond either side of the period: each is still one capture.
        {"jitter around the period", Repeat({P30 - 1e-4f, P30 + 1e-4f}, 150), P30, 300},
        {"frames all a hair short", Repeat({P30 - 5e-5f}, 300), P30, 300},
        // A late frame followed by the short one that catches the schedule up.
        {"a late frame made up", Repeat({0.05f, P30 / 2, P30, P30}, 75), P30, 300},
        {"every fourth 60 Hz frame at 15 fps", Repeat({P60}, 240), 1.0f / 15, 60},
        {"every other 30 Hz frame at 15 fps", Repeat({P30}, 300), 1.0f / 15, 150},
    };
    for (const Case& c : cases) EXPECT_EQ(Captures(c.deltas, c.interval), c.captures) << c.what;
}

TEST(CaptureTimingTest, UnevenFramesKeepTheRecordersOwnRate) {
    // Ten seconds of frames between 25 and 42 ms at a 15 fps recording: 150 captures, give or take
    // the one nearest the end.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> length(0.025f, 0.042f);
    std::vector<float> deltas;
    for (float total = 0; total < 10.0f;) {
        deltas.push_back(length(random));
        total += deltas.back();
    }
    EXPECT_NEAR(Captures(deltas, 1.0f / 15), 150, 1);
}

TEST(CaptureTimingTest, TheFirstFrameOfARecordingTakesItsFirstCapture) {
    float owed = 0;
    EXPECT_TRUE(CaptureTiming::TakeCapture(owed, 1.0f / 30, 1.0f / 30));
    owed = 0;
    // At 60 Hz and 15 fps the first capture waits for the fourth frame, as it always has.
    for (int frame = 1; frame <= 3; ++frame) EXPECT_FALSE(CaptureTiming::TakeCapture(owed, 1.0f / 60, 1.0f / 15)) << frame;
    EXPECT_TRUE(CaptureTiming::TakeCapture(owed, 1.0f / 60, 1.0f / 15));
}

}  // namespace
