/*
 * Reads network time in three ways, NTP, the daytime protocol and a web page, each from a fake
 * server on this machine. NTP and the page fill one shared cache, which NistNow carries forward by
 * the time passed since; the daytime read leaves it alone. A manual clock drives the five-second
 * limit between NTP queries, and a fixed time zone makes local results the same on every machine.
 * NTP failures end in a warning and the cached value, whereas the other two throw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/Debug.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "foundation/Common.h"
#include "foundation/network/NetworkTime.h"
#include "testservers/FakeDaytimeServer.h"
#include "testservers/FakeNtpServer.h"
#include "testservers/TestHttpServer.h"

namespace {

// Above 2^31, so a signed 32-bit reading would turn it into a date before 1900.
constexpr std::uint32_t k2022_04_15_082800 = 3859000080u;  // seconds since 1900

// The result of FromParts is dereferenced without a check, so pass only real calendar dates.
DateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
}

// A fixed zone eight hours ahead of UTC, so that local and UTC readings differ on every machine.
class FixedZone {
public:
    // In a POSIX TZ string the sign is reversed: "LMR-8" is eight hours ahead of UTC. tzset makes
    // the C library take up the change.
    FixedZone() {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        ::setenv("TZ", "LMR-8", 1);
        ::tzset();
    }
    ~FixedZone() {
        // An empty m_Old means there was no zone to put back, so the variable is removed.
        if (m_Old.empty()) ::unsetenv("TZ");
        else ::setenv("TZ", m_Old.c_str(), 1);
        ::tzset();
    }

private:
    std::string m_Old;
};

class NetworkTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(&clock);
        // An empty cache and a next-query time of -1 let the first call go out even with the clock
        // at 0.
        NetworkTime::_NistDateTime_Cache = NetworkTime::MinValue();
        NetworkTime::_NextNetworkSocketTime = -1;
        NetworkTime::_NistCacheFilledAt = 0;
        NetworkTime::Servers& servers = NetworkTime::TimeServers();
        saved = servers;
        servers.ntpHost = servers.daytimeHost = "127.0.0.1";
        servers.ntpPort = ntp.Port();
        servers.daytimePort = daytime.Port();
        servers.timePageUrl = web.Url("/actualtime.cgi?lzbc=test");
        // Keeps the tests with silent servers short, as each of them waits for the full time-out.
        servers.timeoutMs = 300;
        // The second value is a fraction of 2^32, so 0x80000000 is half a second and the expected
        // time ends in 500 ms.
        ntp.SetTransmitTime(k2022_04_15_082800, 0x80000000u);
    }
    void TearDown() override {
        NetworkTime::TimeServers() = saved;
        // Time holds a pointer to this fixture's clock, so it is detached before the clock is
        // destroyed.
        engine::Time::Reset(nullptr);
    }

    engine::ManualClock clock;
    testservers::FakeNtpServer ntp;
    testservers::FakeDaytimeServer daytime;
    testservers::TestHttpServer web;
    NetworkTime::Servers saved;
    FixedZone zone;
};

TEST_F(NetworkTimeTest, NtpTransmitTimeIsReadAsUnsignedWithItsFraction) {
    std::array<std::uint8_t, 48> reply{};
    // Bytes 40 to 43 hold the seconds, highest byte first: 0xE603AB10 is 3859000080. Bytes 44 to
    // 47 hold the fraction, so 0x80 in front gives 500 ms and 0x40 gives 250 ms.
    reply[40] = 0xE6, reply[41] = 0x03, reply[42] = 0xAB, reply[43] = 0x10;
    reply[44] = 0x80;
    EXPECT_EQ(NetworkTime::ReadNtpReply(reply), At(2022, 4, 15, 8, 28, 0, 500));
    reply[44] = 0x40;
    EXPECT_EQ(NetworkTime::ReadNtpReply(reply), At(2022, 4, 15, 8, 28, 0, 250));
    reply.fill(0);
    EXPECT_EQ(NetworkTime::ReadNtpReply(reply), At(1900, 1, 1, 0, 0, 0));
}

TEST_F(NetworkTimeTest, NtpAsksAtMostOnceEveryFiveSeconds) {
    EXPECT_EQ(Common::GetNetworkTime(), At(2022, 4, 15, 8, 28, 0, 500)) << "the first call at time 0 queries";
    EXPECT_EQ(ntp.RequestCount(), 1);
    // The first byte of a client request in NTP version 3.
    EXPECT_EQ(ntp.LastRequestHeader(), 0x1B);

    // The server moves a minute ahead, so a cached answer (08:28:00.5) and a fresh one (08:29:00)
    // can't be confused.
    ntp.SetTransmitTime(k2022_04_15_082800 + 60, 0);
    clock.Advance(4.9);
    EXPECT_EQ(Common::GetNetworkTime(), At(2022, 4, 15, 8, 28, 0, 500));
    EXPECT_EQ(ntp.RequestCount(), 1) << "no traffic within 5 seconds";

    // 4.9 + 0.2 = 5.1 seconds since the first query, just past the limit.
    clock.Advance(0.2);
    EXPECT_EQ(NetworkTime::GetNetworkTimeByNTP(), At(2022, 4, 15, 8, 29, 0));
    EXPECT_EQ(ntp.RequestCount(), 2);
}

TEST_F(NetworkTimeTest, SilentOrShortNtpRepliesFailToTheCacheAndWaitToo) {
    for (auto mode : {testservers::FakeNtpServer::Mode::Silent, testservers::FakeNtpServer::Mode::ShortReply}) {
        // Run again for each mode, so that the wait left by the previous mode's failed query
        // doesn't block this one.
        SetUp();
        ntp.SetMode(mode);
        int before = ntp.RequestCount();
        engine::LogCapture log;
        EXPECT_EQ(NetworkTime::GetNetworkTime(), NetworkTime::MinValue());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Error at trying to get the Network time by NTP: "));
        clock.Advance(1);
        EXPECT_EQ(NetworkTime::GetNetworkTime(), NetworkTime::MinValue());
        EXPECT_EQ(ntp.RequestCount(), before + 1) << "a failed query also waits 5 seconds";
    }
    NetworkTime::TimeServers().ntpHost = "no-such-host.invalid";
    // Passes the five-second wait; otherwise the name would not be looked up at all.
    clock.Advance(10);
    engine::LogCapture log;
    EXPECT_EQ(NetworkTime::GetNetworkTime(), NetworkTime::MinValue());
    EXPECT_TRUE(log.Contains("cannot resolve"));
}

TEST_F(NetworkTimeTest, NistNowAddsTheTimeSinceTheCacheWasFilled) {
    // 08:28 less 8 hours and 28 minutes is midnight, and 12 hours more is noon.
    ntp.SetTransmitTime(k2022_04_15_082800 - 8 * 3600 - 28 * 60 + 12 * 3600, 0);  // 12:00:00
    // The cache is filled at clock 100, not 0. NistNow must add only the 60 seconds since then,
    // giving 12:01:00; adding the whole clock would give 12:02:40.
    clock.Advance(100);
    EXPECT_EQ(NetworkTime::NistDateTime_Cache(), At(2022, 4, 15, 12, 0, 0)) << "an empty cache queries first";
    clock.Advance(60);
    EXPECT_EQ(NetworkTime::NistNow(), At(2022, 4, 15, 12, 1, 0));
    EXPECT_EQ(NetworkTime::NistUtcNow(), At(2022, 4, 15, 4, 1, 0)) << "read as local, eight hours ahead";
    EXPECT_EQ(ntp.RequestCount(), 1);
}

TEST_F(NetworkTimeTest, NistNowStaysEmptyWithoutNetworkTime) {
    ntp.SetMode(testservers::FakeNtpServer::Mode::Silent);
    clock.Advance(30);
    // With nothing cached the result is the plain minimum, not the minimum plus 30 seconds.
    EXPECT_EQ(NetworkTime::NistNow(), NetworkTime::MinValue());
}

TEST_F(NetworkTimeTest, DaytimeReplyIsUtcTurnedIntoLocalTime) {
    daytime.SetReply("\n59684 22-04-15 08:28:00 50 0 0 416.4 UTC(NIST) * \n");
    // 08:28 UTC is 16:28 in the fixed zone.
    EXPECT_EQ(NetworkTime::GetNetworkTimeByTCP(), At(2022, 4, 15, 16, 28, 0));
    EXPECT_EQ(NetworkTime::_NistDateTime_Cache, NetworkTime::MinValue()) << "the daytime read leaves the cache";
    // Two-digit years fall in two centuries: 99 is read as 1999, and eight hours more lead into
    // 2000, while 29 below is read as 2029.
    EXPECT_EQ(NetworkTime::ReadDaytimeReply("\n12345 99-12-31 23:59:59 00 0 0 0.0 UTC(NIST) *"),
              At(2000, 1, 1, 7, 59, 59));
    EXPECT_EQ(NetworkTime::ReadDaytimeReply("\n12345 29-06-01 00:00:00 00 0 0 0.0 UTC(NIST) *"),
              At(2029, 6, 1, 8, 0, 0));
}

TEST_F(NetworkTimeTest, BadDaytimeRepliesReachTheCaller) {
    // In turn: a time cut short, slashes in the date, month 13 and a letter in the year.
    for (const char* reply : {"\n59684 22-04-15 08:28", "\n59684 22/04/15 08:28:00 50 0 0", "\n59684 22-13-15 08:28:00 50 0",
                              "\n59684 2x-04-15 08:28:00 50 0 0"}) {
        EXPECT_THROW(NetworkTime::ReadDaytimeReply(reply), NetworkTimeError) << reply;
    }
    daytime.SetSilent(true);
    EXPECT_THROW(NetworkTime::GetNetworkTimeByTCP(), NetworkTimeError) << "a silent server times out";
    NetworkTime::TimeServers().daytimePort = testservers::TestHttpServer::UnusedPort();
    EXPECT_THROW(NetworkTime::GetNetworkTimeByTCP(), NetworkTimeError);
}

TEST_F(NetworkTimeTest, TimePageIsReadAndCached) {
    // The time value is in microseconds since 1970: 1650011280500000 is 08:28:00.5 UTC. The delay
    // value lacks the half second, so the 500 ms below show which of the two was read.
    web.Serve("/actualtime.cgi", R"(<timestamp time="1650011280500000" delay="1650011280000000"/>)");
    EXPECT_EQ(NetworkTime::GetNetworkTimeByHttp(), At(2022, 4, 15, 16, 28, 0, 500));
    EXPECT_EQ(NetworkTime::_NistDateTime_Cache, At(2022, 4, 15, 16, 28, 0, 500));

    for (const char* page : {"<x/>", R"(<t time=""/>)", R"(<t xtime="1650011280500000"/>)", R"(<t time="12ab"/>)",
                             // Numbers, but no time of the calendar: from the year 10000 on, before the year 1,
                             // and one that would run past the counter when turned into local time.
                             R"(<t time="253402300800000000"/>)", R"(<t time="-62135596800000001"/>)",
                             R"(<t time="9223372036000000000"/>)"}) {
        EXPECT_THROW(NetworkTime::ReadTimePage(page), NetworkTimeError) << page;
    }
    // The "time" inside "xtime" must be passed over; reading its 9 would give a moment in 1970.
    EXPECT_EQ(NetworkTime::ReadTimePage(R"(<t xtime="9" time="1650011280500000"/>)"),
              NetworkTime::ReadTimePage(R"(<t time="1650011280500000"/>)"))
        << "only a time value that begins a word counts";
    // A page can hold a value as long as the answer limit allows; reading it must not exhaust the stack.
    const std::string longValue = "<t time=\"" + std::string(60000, '7');
    EXPECT_THROW(NetworkTime::ReadTimePage(longValue + "\"/>"), NetworkTimeError);
    EXPECT_THROW(NetworkTime::ReadTimePage(longValue), NetworkTimeError) << "a value that never closes";
    NetworkTime::TimeServers().timePageUrl = web.Url("/status/404");
    EXPECT_THROW(NetworkTime::GetNetworkTimeByHttp(), NetworkTimeError);
    NetworkTime::TimeServers().timePageUrl = web.Url("/status/204");
    // Unlike 404, a 204 doesn't throw but gives the minimum time, and the good time cached above
    // is gone afterwards.
    EXPECT_EQ(NetworkTime::GetNetworkTimeByHttp(), NetworkTime::MinValue()) << "another status gives no time";
    EXPECT_EQ(NetworkTime::_NistDateTime_Cache, NetworkTime::MinValue());
    // The answer comes well after the 300 ms time-out set in SetUp.
    NetworkTime::TimeServers().timePageUrl = web.Url("/slow/3000");
    EXPECT_THROW(NetworkTime::GetNetworkTimeByHttp(), NetworkTimeError) << "a silent page times out";
}

}  // namespace
