/*
 * Checks the log buffer, the elapsed-time stamps, the named stopwatches and the clock helpers of
 * Watchdog, whose state is static and so shared by all tests. The fixture swaps its clock for
 * m_Now, a count of milliseconds that moves only when a test adds to it, which makes the printed
 * times exact. Logging starts disabled, so a test that expects lines first sets enable.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/Watchdog.h"

namespace {

class WatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Watchdog::Reset();
        Watchdog::enable = false;
        Watchdog::MAXBUFFER = 0;
        Watchdog::UseClock([this] { return m_Now; });
    }
    void TearDown() override {
        // The installed clock reads m_Now through this fixture, so it is taken out before the
        // fixture is destroyed.
        Watchdog::UseClock(nullptr);
        Watchdog::Reset();
        Watchdog::enable = false;
        Watchdog::MAXBUFFER = 0;
    }
    double m_Now = 1'600'000'000'000.0;
};

TEST_F(WatchdogTest, NothingIsRecordedWhileDisabled) {
    Watchdog::Log("dropped");
    EXPECT_EQ(Watchdog::Flush(), "");
}

TEST_F(WatchdogTest, ABoundedBufferKeepsTheNewestLinesAndFlushesNewestFirst) {
    Watchdog::enable = true;
    // Room for two lines pushes "first" out, yet times still count from it: "second" shows 10 ms,
    // and "third" shows 10 + 1224.6 = 1234.6, rounded and grouped as 1,235.
    Watchdog::SetLogBuffer(2);
    Watchdog::Log("first");
    m_Now += 10;
    Watchdog::LogWarning("second");
    m_Now += 1224.6;
    Watchdog::Log("third");
    const std::string expected =
        "<color=white>[LOG] [1,235ms] : third</color>\r\n<color=yellow>[WARNING] [10ms] : second</color>\r\n";
    EXPECT_EQ(Watchdog::Flush(), expected);
    EXPECT_EQ(Watchdog::Flush(), expected) << "a flush without clearing keeps the lines";
    EXPECT_EQ(Watchdog::Flush(true), expected);
    EXPECT_EQ(Watchdog::Flush(), "");
}

TEST_F(WatchdogTest, ErrorLinesCarryTheTimeSinceTheFirstLine) {
    Watchdog::enable = true;
    Watchdog::Log("launch");
    m_Now += 1500;
    // Clear drops the lines but not the starting moment, so the error still shows 1,500 ms since
    // "launch".
    Watchdog::Clear();
    Watchdog::LogError("disk full");
    EXPECT_EQ(Watchdog::Flush(), "<color=#ff6699ff>[ERROR] [1,500ms] : disk full</color>\r\n");
    Watchdog::Clear();
    Watchdog::LogException(std::runtime_error("boom"));
    EXPECT_EQ(Watchdog::Flush(), "<color=#ff6699ff>[EXCEPTION] [1,500ms] : boom\nboom\n</color>\r\n");
}

TEST_F(WatchdogTest, UnknownLevelWordsRecordNothingAndCostNoLine) {
    Watchdog::enable = true;
    Watchdog::SetLogBuffer(1);
    Watchdog::Log("kept");
    // With room for one line, an unknown level that took a place would push "kept" out.
    Watchdog::_Log("ignored", "verbose");
    EXPECT_EQ(Watchdog::Flush(), "<color=white>[LOG] [0ms] : kept</color>\r\n");
}

TEST_F(WatchdogTest, StopwatchesRunWhetherOrNotRecordingIsOn) {
    EXPECT_EQ(Watchdog::ReadTimer("load", false), 0.0) << "a missing timer starts now";
    m_Now += 12.5;
    EXPECT_EQ(Watchdog::ReadTimer("load", false), 12.5);
    // Setting a running timer restarts it: the next reading is .25 ms, not 12.75.
    Watchdog::SetTimer("load");
    m_Now += 0.25;
    Watchdog::enable = true;
    Watchdog::ReadTimer("load");
    EXPECT_NE(Watchdog::Flush().find("[Timer] load : .25 ms"), std::string::npos);
    Watchdog::ClearTimer("load");
    // Clearing a name that was never started is allowed.
    Watchdog::ClearTimer("never");
    EXPECT_EQ(Watchdog::ReadTimer("load", false), 0.0);
}

TEST_F(WatchdogTest, ClockHelpers) {
    EXPECT_EQ(Watchdog::GetTimeStamp(), 1'600'000'000);
    // The clock runs in milliseconds but timestamps are whole seconds, and the one-argument form
    // gives the seconds passed since that date: 1,600,000,000 - 1,599,999,990 = 10.
    EXPECT_EQ(Watchdog::GetTimeStamp(Watchdog::GetDateTime(1'599'999'990)), 10);
    EXPECT_EQ(Watchdog::GetDateTime(0).ToString(), "1970-01-01 00:00:00");
}

}  // namespace
