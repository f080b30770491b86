/*
 * Converts between DateTime values, 32-bit second stamps, dash-separated time text and countdown
 * strings. A stamp does not record whether it came from local or UTC time, and GetDateTime and
 * GetUtcDateTime do the identical conversion, so the caller must keep track of which kind it
 * holds.
 */
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "foundation/Common.h"
#include "foundation/TextCut.h"

namespace {

// Time stamps are signed 32-bit seconds, as stored in the settings; later times wrap.
int ToStamp(std::int64_t seconds) { return static_cast<int>(static_cast<std::int32_t>(seconds)); }

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

int Common::TimeStampNow() { return ToStamp(DateTime::LocalNow().SecondsSince1970()); }
int Common::TimeStampUtcNow() { return ToStamp(DateTime::UtcNow().SecondsSince1970()); }
DateTime Common::LocalNow() { return DateTime::LocalNow(); }
DateTime Common::LocalUtcNow() { return DateTime::UtcNow(); }
DateTime Common::GetDateTime(int unixTimeStamp) { return DateTime::FromSecondsSince1970(unixTimeStamp); }
DateTime Common::GetUtcDateTime(int unixTimeStamp) { return DateTime::FromSecondsSince1970(unixTimeStamp); }
int Common::DateTimeToTimeStamp(const DateTime& dt) { return ToStamp(dt.SecondsSince1970()); }

int Common::GetDateTimeDifference(const DateTime& dt1, const DateTime& dt2) {
    // Whole seconds, positive when dt1 is later. The division drops the fraction towards zero: 1.9
    // seconds apart gives 1, and -1.9 gives -1.
    return ToStamp((dt1.MicrosecondsSince1970() - dt2.MicrosecondsSince1970()) / 1'000'000);
}

std::optional<int> Common::ParseMyCSVTimeStamp(const std::string& timeStr, bool debug) {
    std::vector<std::string> pieces = TextCut::Split(timeStr, "-");
    if (pieces.size() < 6) return std::nullopt;
    int parts[6];
    // Pieces are taken in order from year to second, and those after the sixth are ignored. A
    // piece that is not a number reads as 0, leaving FromParts to accept or refuse the date.
    for (int i = 0; i < 6; ++i) parts[i] = Parser::ToInt(pieces[static_cast<std::size_t>(i)], 0);
    std::optional<DateTime> dt = DateTime::FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    if (!dt) return std::nullopt;
    if (debug) engine::Debug::Log("dt: " + dt->ToString());
    return DateTimeToTimeStamp(*dt);
}

std::string Common::GetTimeCounterString(float timeRemaining, int numOfMilliSecondDigit, const std::string& separator) {
    // Single-precision steps, each truncated: the digits shown never round up.
    float t = timeRemaining;
    // Hours are not capped at a day and may take more than two digits. With ":" and two fraction
    // digits, 3661.5 gives 1 hour, 1 minute, 1 second and 0.5 left over, so "01:01:01:50".
    int hours = static_cast<int>(t / 3600.0f);
    int minutes = static_cast<int>((t - static_cast<float>(hours) * 3600.0f) / 60.0f);
    int seconds = static_cast<int>(t - static_cast<float>(hours) * 3600.0f - static_cast<float>(minutes) * 60.0f);
    std::string text = TwoDigits(hours) + separator + TwoDigits(minutes) + separator + TwoDigits(seconds);
    if (numOfMilliSecondDigit <= 0) return text;

    // A float has less room for the fraction as the time grows; near 100000 seconds its steps are
    // 1/128 second, so thousandths become coarse.
    float fraction = t - static_cast<float>(static_cast<int>(t));
    std::string digits;
    // Requests for more than three digits still give three. A fraction of 0.0625 becomes 62 and is
    // padded to "062".
    if (numOfMilliSecondDigit >= 3) {
        int value = static_cast<int>(fraction * 1000.0f);
        digits = (value < 10 ? "00" : value < 100 ? "0" : "") + std::to_string(value);
    } else if (numOfMilliSecondDigit == 2) {
        int value = static_cast<int>(fraction * 100.0f);
        digits = (value < 10 ? "0" : "") + std::to_string(value);
    } else {
        digits = std::to_string(static_cast<int>(fraction * 10.0f));
    }
    return text + separator + digits;
}
