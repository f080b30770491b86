/*
 * Checks conversions between date text, second counts and countdown text, including impossible
 * dates and times before 1970. Tests that depend on the zone set TZ through TimeZoneScope, which
 * changes the whole process until it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Debug.h"
#include "foundation/Common.h"

namespace {

// Runs the test body in a fixed time zone, restoring the previous one.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        const char* previous = std::getenv("TZ");
        m_Had = previous != nullptr;
        // Copied into a string, because the pointer from getenv may not outlive the setenv below.
        if (m_Had) m_Previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope() {
        // An absent variable is not the same as an empty one, so absence is remembered and
        // restored by unsetting.
        if (m_Had) ::setenv("TZ", m_Previous.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool m_Had = false;
    std::string m_Previous;
};

TEST(CommonTimeTest, ConfigurationTimesAreWallClockSecondsWhateverTheZone) {
    constexpr int kMarch5At10 = 1614938400;  // 2021-03-05 10:00:00 counted as if UTC
    // POSIX zone text counts westward: JST-9 is nine hours ahead of UTC and EST5EDT five behind.
    for (const char* zone : {"UTC0", "JST-9", "EST5EDT"}) {
        TimeZoneScope scope(zone);
        EXPECT_EQ(Common::ParseMyCSVTimeStamp("2021-3-5-10-0-0"), kMarch5At10) << zone;
    }
    EXPECT_EQ(Common::ParseMyCSVTimeStamp("2021-03-05-10-00-00-99-extra"), kMarch5At10) << "further pieces ignored";
    EXPECT_EQ(Common::ParseMyCSVTimeStamp("1970-1-1-0-0-0"), 0);
    EXPECT_EQ(Common::ParseMyCSVTimeStamp("2024-2-29-23-59-59"), 1709251199);
}

TEST(CommonTimeTest, ImpossibleOrShortTimesNameNoStamp) {
    // Covers too few pieces, values out of range, a day the month lacks, such as 31 April or 29
    // February 2023, a piece that is no number, and year 0.
    const char* cases[] = {"2021-3-5-10-0", "2021-0-5-10-0-0", "2021-13-5-10-0-0", "2021-3-0-10-0-0",
                           "2021-3-32-10-0-0", "2021-4-31-0-0-0", "2023-2-29-0-0-0", "2021-3-5-24-0-0",
                           "2021-3-5-10-60-0", "2021-x-5-10-0-0", "", "0-1-1-0-0-0"};
    for (const char* text : cases) EXPECT_FALSE(Common::ParseMyCSVTimeStamp(text).has_value()) << text;
}

TEST(CommonTimeTest, DebugLineNamesTheDate) {
    engine::LogCapture log;
    Common::ParseMyCSVTimeStamp("2021-3-5-10-0-0", true);
    EXPECT_TRUE(log.Contains("dt: 2021-03-05 10:00:00"));
}

TEST(CommonTimeTest, LocalStampIsUtcPlusTheZoneOffset) {
    TimeZoneScope scope("JST-9");
    int local = Common::TimeStampNow();
    int utc = Common::TimeStampUtcNow();
    // The clock is read twice, so the two stamps may lie a little apart; two seconds are allowed.
    EXPECT_NEAR(local - utc, 9 * 3600, 2);
    DateTime now = Common::LocalNow();
    EXPECT_NEAR(static_cast<double>(Common::DateTimeToTimeStamp(now)), local, 2);
    EXPECT_EQ(Common::DateTimeToTimeStamp(Common::GetDateTime(local)), local);
}

TEST(CommonTimeTest, DateArithmeticDropsFractionsTowardZero) {
    DateTime a = *DateTime::FromParts(2021, 3, 5, 10, 0, 0, 900);
    DateTime b = *DateTime::FromParts(2021, 3, 5, 9, 59, 58, 0);
    // The gap is 2.9 seconds. Truncation gives 2 and -2, where rounding down would turn the second
    // into -3.
    EXPECT_EQ(Common::GetDateTimeDifference(a, b), 2);
    EXPECT_EQ(Common::GetDateTimeDifference(b, a), -2);
    EXPECT_EQ(Common::DateTimeToTimeStamp(*DateTime::FromParts(1969, 12, 31, 23, 59, 59, 500)), 0);
    EXPECT_EQ(Common::GetUtcDateTime(86399).ToString(), "1970-01-01 23:59:59");
    EXPECT_EQ(Common::GetDateTime(-1).ToString(), "1969-12-31 23:59:59");
}

TEST(CommonTimeTest, CountDownTextTruncatesEveryStep) {
    struct Case {
        float seconds;
        int digits;
        const char* separator;
        const char* expected;
    };
    // 3723.25 seconds are 3600 + 2 * 60 + 3.25, so 01:02:03 and then 25. Hours run past 99, and
    // asking for four digits gives three. 2.3f is stored slightly below 2.3, so cutting instead of
    // rounding shows 2 as its tenth.
    const Case cases[] = {
        {3723.25f, 2, ":", "01:02:03:25"}, {3723.25f, 0, ":", "01:02:03"}, {360000.0f, 0, ":", "100:00:00"},
        {2.3f, 1, ":", "00:00:02:2"},      {5.05f, 3, ":", "00:00:05:050"}, {5.05f, 4, ":", "00:00:05:050"},
        {0.0f, 0, ":", "00:00:00"},        {59.999f, 0, ":", "00:00:59"},   {61.5f, 2, "-", "00-01-01-50"},
        {0.009f, 3, ":", "00:00:00:009"},  {0.05f, 2, ":", "00:00:00:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::GetTimeCounterString(c.seconds, c.digits, c.separator), c.expected) << c.seconds;
}

}  // namespace
