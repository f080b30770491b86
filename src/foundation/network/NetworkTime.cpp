/*
 * Reads the current time from an NTP server, a daytime service or a web page and turns each reply
 * into a DateTime. NTP and the web page fill one shared cache together with the engine clock
 * reading at that moment, and NistNow extrapolates from the pair; the daytime reader only returns
 * its result. A failed NTP query falls back to the cache with a warning, while the other two
 * readers throw NetworkTimeError.
 */
#include "foundation/network/NetworkTime.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "platform/http/HttpClient.h"
#include "platform/net/TcpSocket.h"
#include "platform/net/UdpSocket.h"

namespace {

constexpr double kQueryInterval = 5.0;
// NTP counts seconds from 1900, the code here from 1970. The gap is 70 years with 17 leap days:
// (70 * 365 + 17) * 86400.
constexpr std::int64_t kSeconds1900To1970 = 2208988800;
constexpr std::size_t kDaytimeReplyLimit = 4096;
// 10000-01-01 00:00:00 in microseconds since 1970: a DateTime ends before it.
constexpr long long kEndMicros = 253402300800LL * 1000000;

double FrameClock() { return engine::Time::realtimeAsDouble(); }

// Puts the bytes together by shifting, so the result does not depend on the host's byte order.
// Widening to 32 unsigned bits first keeps a top byte of 0x80 or more out of a sign bit.
std::uint32_t BigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The device's UTC offset at a UTC wall-clock moment.
std::int64_t UtcOffsetSeconds(std::int64_t utcSeconds) {
    std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // The offset is the one in force at this very moment, daylight saving included. When the
    // conversion fails, 0 leaves the time in UTC.
    if (!::localtime_r(&moment, &local)) return 0;
    return local.tm_gmtoff;
}

DateTime UtcToLocal(const DateTime& utc) {
    return utc.AddSeconds(static_cast<double>(UtcOffsetSeconds(utc.SecondsSince1970())));
}

// "host" or "host:port" from the environment.
void ReadServer(const char* variable, std::string& host, std::uint16_t& port) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return;
    std::string text = value;
    std::size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        int parsed = std::atoi(text.c_str() + colon + 1);
        // A port outside 1 to 65535, or text that is no number, is dropped and the port already
        // set stays; "host:abc" still changes the host.
        if (parsed > 0 && parsed < 65536) port = static_cast<std::uint16_t>(parsed);
        text.resize(colon);
    }
    host = text;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text between the quotes of the first time="..." that begins a word. Searched by hand: the
// library's regular expressions recurse once per character and a long value would use up the stack.
std::optional<std::string> TimeValue(const std::string& body) {
    static constexpr std::string_view kMark = "time=\"";
    for (std::size_t at = body.find(kMark); at != std::string::npos; at = body.find(kMark, at + 1)) {
        // Skips a match inside a longer word, such as the one in datetime="...", and searches on
        // from the next character.
        if (at > 0 && IsWordCharacter(body[at - 1])) continue;
        std::size_t start = at + kMark.size();
        std::size_t end = body.find('"', start);
        // Without a quote after this mark there can be no later mark either, since a mark holds a
        // quote itself.
        if (end == std::string::npos) return std::nullopt;
        return body.substr(start, end - start);
    }
    return std::nullopt;
}

// Needs at + 1 to lie inside the text; the caller passes offsets up to 15 into a 17-character
// string.
int TwoDigits(const std::string& text, std::size_t at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        throw NetworkTimeError("daytime reply does not fit yy-MM-dd HH:mm:ss: " + text);
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

NetworkTime::Servers& NetworkTime::TimeServers() {
    // Built once, on the first call. Later changes to the environment variables have no effect,
    // while changes made through the returned reference last.
    static Servers servers = [] {
        Servers fromEnvironment;
        ReadServer("LUMORA_NTP_SERVER", fromEnvironment.ntpHost, fromEnvironment.ntpPort);
        ReadServer("LUMORA_DAYTIME_SERVER", fromEnvironment.daytimeHost, fromEnvironment.daytimePort);
        if (const char* page = std::getenv("LUMORA_TIME_PAGE_URL"); page && *page) fromEnvironment.timePageUrl = page;
        return fromEnvironment;
    }();
    return servers;
}

DateTime NetworkTime::MinValue() { return DateTime::FromSecondsSince1970(-62135596800); }

DateTime NetworkTime::GetNetworkTime() { return GetNetworkTimeByNTP(); }

DateTime NetworkTime::GetNetworkTimeByNTP() {
    double now = FrameClock();
    // The stored time starts at -1, so the first call passes at a clock of 0 or above. Until the
    // interval is over the cache is returned, even when it still holds MinValue.
    if (!(now > _NextNetworkSocketTime)) return _NistDateTime_Cache;
    // Set before any network work, so a failed query waits its 5 seconds as well.
    _NextNetworkSocketTime = now + kQueryInterval;

    const Servers& servers = TimeServers();
    // One buffer serves first as the request and then as the reply.
    std::array<std::uint8_t, 48> packet{};
    packet[0] = 0x1B;  // leap indicator 0, version 3, client
    platform::UdpSocket socket;
    std::string error;
    if (!socket.Connect(servers.ntpHost, servers.ntpPort) || !socket.Send(packet.data(), packet.size())) {
        error = socket.Error();
    } else {
        // A reply under 48 bytes counts as an error, because ReadNtpReply reads up to the last
        // byte and would otherwise take leftovers of the request for the time.
        long received = socket.Receive(packet.data(), packet.size(), servers.timeoutMs);
        if (received < 0) error = socket.Error();
        else if (received < static_cast<long>(packet.size())) error = "reply of " + std::to_string(received) + " bytes";
    }
    if (!error.empty()) {
        engine::Debug::LogWarning("Error at trying to get the Network time by NTP: " + error);
        return _NistDateTime_Cache;
    }
    _NistDateTime_Cache = ReadNtpReply(packet);
    // The clock is read anew because the query may have blocked since now was taken; NistNow
    // counts from this reading.
    _NistCacheFilledAt = FrameClock();
    return _NistDateTime_Cache;
}

DateTime NetworkTime::ReadNtpReply(const std::array<std::uint8_t, 48>& reply) {
    std::uint64_t seconds = BigEndian(&reply[40]);
    std::uint64_t fraction = BigEndian(&reply[44]);
    // The fraction counts units of 1/2^32 second: 0x80000000 gives 2147483648 * 1000 / 4294967296
    // = 500 ms. Both products need the 64-bit type.
    std::uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x100000000ull;
    auto whole = static_cast<std::int64_t>(milliseconds / 1000);
    return DateTime::FromSecondsSince1970(whole - kSeconds1900To1970)
        .AddSeconds(static_cast<double>(milliseconds % 1000) / 1000.0);
}

DateTime NetworkTime::GetNetworkTimeByHttp() {
    platform::HttpOptions options;
    options.headers = {{"Accept", "text/html, application/xhtml+xml, */*"},
                       {"User-Agent", "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.1; Trident/6.0)"},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    options.noCache = true;
    options.connectTimeoutMs = TimeServers().timeoutMs;
    options.timeoutMs = TimeServers().timeoutMs;
    options.maxBodyBytes = 64 * 1024;
    auto request = platform::HttpClient::Instance().GetBlocking(TimeServers().timePageUrl, options);
    if (!request->Succeeded()) throw NetworkTimeError("time page: " + request->Error());
    // ReadTimePage may throw, and the cache is assigned only afterwards, so an unreadable page
    // leaves the earlier time in place. MinValue, once stored, marks the cache as holding no time.
    DateTime result = request->StatusCode() == 200 ? ReadTimePage(request->Text()) : MinValue();
    _NistDateTime_Cache = result;
    _NistCacheFilledAt = FrameClock();
    return result;
}

DateTime NetworkTime::ReadTimePage(const std::string& body) {
    std::optional<std::string> value = TimeValue(body);
    if (!value) throw NetworkTimeError("time page holds no time value");
    const std::string& digits = *value;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not reset it, so it is zeroed first.
    // Trailing characters show in the end pointer: "12ab" stops at 'a' and is refused. Empty text
    // needs its own test, since there the end pointer already stands on the terminator.
    errno = 0;
    long long microseconds = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || errno == ERANGE)
        throw NetworkTimeError("time page value is not a number: " + digits);
    // The lower bound is a valid time, the upper one is not.
    if (microseconds < MinValue().MicrosecondsSince1970() || microseconds >= kEndMicros)
        throw NetworkTimeError("time page value is no time of the calendar: " + digits);
    return UtcToLocal(DateTime().AddSeconds(static_cast<double>(microseconds) / 1000.0 / 1000.0));
}

DateTime NetworkTime::GetNetworkTimeByTCP() {
    const Servers& servers = TimeServers();
    platform::TcpSocket socket;
    if (!socket.Connect(servers.daytimeHost, servers.daytimePort, servers.timeoutMs))
        throw NetworkTimeError("daytime: " + socket.Error());
    // A daytime server sends its line without being asked, so nothing is written before this read.
    auto reply = socket.ReceiveAll(servers.timeoutMs, kDaytimeReplyLimit);
    if (!reply) throw NetworkTimeError("daytime: " + socket.Error());
    return ReadDaytimeReply(*reply);
}

DateTime NetworkTime::ReadDaytimeReply(const std::string& reply) {
    if (reply.size() < 24) throw NetworkTimeError("daytime reply too short: " + reply);
    // The reading takes indexes 7 to 23, hence the minimum of 24 characters. In a reply that
    // begins with a line break, "60000 " and then "23-02-25 12:30:45", the seven characters before
    // the date are skipped.
    std::string text = reply.substr(7, 17);
    if (text[2] != '-' || text[5] != '-' || text[8] != ' ' || text[11] != ':' || text[14] != ':')
        throw NetworkTimeError("daytime reply does not fit yy-MM-dd HH:mm:ss: " + text);
    int year = TwoDigits(text, 0);
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
    year += year < 30 ? 2000 : 1900;
    // TwoDigits lets 00 to 99 through, so a month of 13 gets this far; an empty result from
    // FromParts becomes an error below.
    auto utc = DateTime::FromParts(year, TwoDigits(text, 3), TwoDigits(text, 6), TwoDigits(text, 9),
                                   TwoDigits(text, 12), TwoDigits(text, 15));
    if (!utc) throw NetworkTimeError("daytime reply names no valid time: " + text);
    return UtcToLocal(*utc);
}

DateTime NetworkTime::NistDateTime_Cache() {
    // The query is made for its effect on the cache. If it fails, or the interval since the last
    // try is not over, the caller still gets MinValue.
    if (_NistDateTime_Cache == MinValue()) GetNetworkTime();
    return _NistDateTime_Cache;
}

DateTime NetworkTime::NistNow() {
    DateTime cache = NistDateTime_Cache();
    // Adding seconds to MinValue would give a value that no longer compares equal to it, and
    // callers could not tell that there is no time.
    if (cache == MinValue()) return cache;
    // With the cache filled at clock 100 and the clock now at 130, the result is the cached time
    // plus 30 seconds.
    return cache.AddSeconds(FrameClock() - _NistCacheFilledAt);
}

DateTime NetworkTime::NistUtcNow() {
    DateTime local = NistNow();
    return local.AddSeconds(-static_cast<double>(UtcOffsetSeconds(local.SecondsSince1970())));
}
