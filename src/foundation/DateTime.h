#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A calendar date with a clock time and no zone of its own, to the microsecond, years 1 to 9999.
// Which clock it was read from (local or UTC) is the caller's knowledge.
class DateTime {
public:
    // 1970-01-01 00:00:00.
    DateTime() = default;

    // Empty for an impossible date or time (month 13, day 31 in April, hour 24, year 0 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime FromSecondsSince1970(std::int64_t seconds);

    static DateTime UtcNow();
    // The device's wall clock.
    static DateTime LocalNow();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Microseconds of wall-clock reading since 1970-01-01 00:00:00.
    std::int64_t MicrosecondsSince1970() const { return m_Micros; }
    // Whole seconds since 1970-01-01 00:00:00, the fraction dropped toward zero.
    std::int64_t SecondsSince1970() const { return m_Micros / 1'000'000; }
    DateTime AddSeconds(double seconds) const;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t micros) : m_Micros(micros) {}
    std::int64_t m_Micros = 0;
};
