#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/DateTime.h"

// A web-page or daytime read that failed; the network-time readers that do not fall back to the
// cache hand it to their caller.
class NetworkTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current time read from the network instead of the device clock: NTP over UDP (cached, asked at
// most once every 5 seconds), the daytime service over TCP and a time-service web page. Each read
// blocks its caller, never longer than the time-out of TimeServers(). Main thread only.
class NetworkTime {
public:
    NetworkTime() = delete;

    // Where the time comes from. Set from $LUMORA_NTP_SERVER, $LUMORA_DAYTIME_SERVER ("host" or
    // "host:port") and $LUMORA_TIME_PAGE_URL when they are given.
    struct Servers {
        std::string ntpHost = "pool.ntp.org";
        std::uint16_t ntpPort = 123;
        std::string daytimeHost = "time.nist.gov";
        std::uint16_t daytimePort = 13;
        std::string timePageUrl = "https://time.gov/actualtime.cgi?lzbc=siqm9b";
        // A server silent for this long counts as failed.
        int timeoutMs = 3000;
    };
    static Servers& TimeServers();

    // The same as GetNetworkTimeByNTP.
    static DateTime GetNetworkTime();
    // UTC wall clock; the cache when asked again within 5 seconds or when the query fails.
    static DateTime GetNetworkTimeByNTP();
    // Local wall clock from the time-service page; stored in the cache. Throws NetworkTimeError.
    static DateTime GetNetworkTimeByHttp();
    // Local wall clock from the daytime service; leaves the cache alone. Throws NetworkTimeError.
    static DateTime GetNetworkTimeByTCP();

    // The cache, filled by a query first when it holds no network time yet.
    static DateTime NistDateTime_Cache();
    // The cache plus the real seconds since it was filled (the minimum while it holds no time).
    static DateTime NistNow();
    // NistNow read as local wall clock, turned into UTC.
    static DateTime NistUtcNow();

    // 0001-01-01 00:00:00: no network time obtained.
    static DateTime MinValue();
    // The server's transmit time of a 48-byte NTP reply, as UTC wall clock.
    static DateTime ReadNtpReply(const std::array<std::uint8_t, 48>& reply);
    // The microseconds of the page's time="..." value, as local wall clock.
    static DateTime ReadTimePage(const std::string& body);
    // The "yy-MM-dd HH:mm:ss" UTC reading at index 7 of a daytime reply, as local wall clock.
    static DateTime ReadDaytimeReply(const std::string& reply);

    static inline DateTime _NistDateTime_Cache = DateTime::FromSecondsSince1970(-62135596800);
    static inline double _NextNetworkSocketTime = -1;
    // Real seconds of the engine clock when the cache was last filled.
    static inline double _NistCacheFilledAt = 0;
};
