/*
 * Keeps a date and time as one signed count of microseconds since 1970 and derives the calendar
 * fields from it on request. The split into days rounds down, so that moments before 1970 land on
 * the right day. FromParts goes the other way after checking its parts, and local time is the UTC
 * count shifted by the zone's offset.
 */
#include "foundation/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// C++ division truncates toward zero; the subtraction lowers the quotient by one when the signs
// differ and a remainder is left. One microsecond before 1970 thus gives day -1 instead of 0, and
// MicrosOfDay yields 86399999999, the last microsecond of that day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

year_month_day CivilDate(std::int64_t micros) {
    return year_month_day(sys_days(days(FloorDiv(micros, kMicrosPerDay))));
}

std::int64_t MicrosOfDay(std::int64_t micros) { return micros - FloorDiv(micros, kMicrosPerDay) * kMicrosPerDay; }

std::int64_t UtcMicrosNow() {
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // Ranges are tested first because the chrono month and day types hold only small unsigned
    // values; ok() then rejects what depends on month and year, such as 29 February 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    std::int64_t days = sys_days(date).time_since_epoch().count();
    std::int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    return DateTime(seconds * kMicrosPerSecond + std::int64_t{millisecond} * 1000);
}

DateTime DateTime::FromSecondsSince1970(std::int64_t seconds) { return DateTime(seconds * kMicrosPerSecond); }

DateTime DateTime::UtcNow() { return DateTime(UtcMicrosNow()); }

DateTime DateTime::LocalNow() {
    std::int64_t micros = UtcMicrosNow();
    std::time_t now = static_cast<std::time_t>(FloorDiv(micros, kMicrosPerSecond));
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC, daylight saving included: 10:00 UTC at offset 3600 becomes
    // a count that reads 11:00.
    return DateTime(micros + std::int64_t{local.tm_gmtoff} * kMicrosPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(m_Micros).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(m_Micros).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(m_Micros).day())); }
int DateTime::Hour() const { return static_cast<int>(MicrosOfDay(m_Micros) / (3600 * kMicrosPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(MicrosOfDay(m_Micros) / (60 * kMicrosPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(MicrosOfDay(m_Micros) / kMicrosPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MicrosOfDay(m_Micros) / 1000 % 1000); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest microsecond; negative seconds move back in time.
    return DateTime(m_Micros + static_cast<std::int64_t>(std::llround(seconds * kMicrosPerSecond)));
}

std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return text;
}
