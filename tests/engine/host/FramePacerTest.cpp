#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/host/FramePacer.h"

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves only by the frames' work and the pacer's waits.
struct FakeTime {
    Clock::time_point now{};
    FramePacer::Timer Timer() {
        return {[this] { return now; }, [this](Clock::time_point deadline) { now = std::max(now, deadline); }};
    }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs frames of the given lengths at 30 fps and returns each frame's start in milliseconds.
std::vector<double> FrameStarts(const std::vector<int>& workMs) {
    FakeTime time;
    FramePacer pacer(time.Timer());
    const Clock::time_point first = time.now;
    std::vector<double> starts;
    for (int work : workMs) {
        starts.push_back(Ms(time.now - first));
        time.now += milliseconds(work);
        pacer.WaitForNextFrame();
    }
    return starts;
}

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::TargetFrameRate(30); }
    void TearDown() override { engine::Application::TargetFrameRate(0); }
};

TEST_F(FramePacerTest, FramesStartOnTheScheduleAndALateFrameIsMadeUpWithoutABurst) {
    constexpr double P = 1000.0 / 30;
    struct Case {
        const char* what;
        std::vector<int> workMs;
        std::vector<double> startsMs;
    } cases[] = {
        {"on time", {10, 30, 5, 33}, {0, P, 2 * P, 3 * P}},
        // Less than a period behind: the next frame starts at once and the one after is back on
        // the schedule, so no display frame (and no capture at the same rate) is lost.
        {"a little late", {50, 10, 10, 10}, {0, 50, 2 * P, 3 * P}},
        {"two late in a row", {60, 60, 10, 10}, {0, 60, 120, 120 + P}},
        // A period or more behind: the lost time is given up and the next frame waits its full
        // period from then, not a run of frames back to back.
        {"a stall", {100, 10, 10, 10}, {0, 100, 100 + P, 100 + 2 * P}},
    };
    for (const Case& c : cases) {
        const std::vector<double> starts = FrameStarts(c.workMs);
        ASSERT_EQ(starts.size(), c.startsMs.size()) << c.what;
        for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], c.startsMs[i], 1e-3) << c.what << " frame " << i;
    }
}

TEST_F(FramePacerTest, TheScheduleDoesNotDriftOverManyFrames) {
    // Three hundred frames at 30 fps take ten seconds to the nanosecond's rounding, also when every
    // frame's work is most of a period.
    std::vector<int> work(301, 30);
    const std::vector<double> starts = FrameStarts(work);
    EXPECT_NEAR(starts.back(), 10000.0, 1e-3);
}

TEST_F(FramePacerTest, APreciseWaitReturnsAtTheDeadlineNotBefore) {
    const Clock::time_point deadline = Clock::now() + milliseconds(3);
    FramePacer::WaitPrecisely(deadline);
    EXPECT_GE(Clock::now(), deadline);
}

}  // namespace
