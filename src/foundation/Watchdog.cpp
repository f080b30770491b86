/*
 * Keeps named start times and a list of log lines, both fed by GetMicroTime. The Log methods pass
 * a type word to _Log, which stamps the line with the "AppLaunch" timer and stores it until Flush
 * turns the list into rich text. The one-argument ReadTimer joins the two halves by logging a
 * reading.
 */
#include "foundation/Watchdog.h"

#include <chrono>

#include "foundation/NumberText.h"

namespace {

// While empty, the system clock is used. Reset leaves it in place.
std::function<double()> g_Clock;

const char* LevelName(Watchdog::LogLevel level) {
    switch (level) {
        case Watchdog::LogLevel::WARNING: return "WARNING";
        case Watchdog::LogLevel::ERROR: return "ERROR";
        case Watchdog::LogLevel::EXCEPTION: return "EXCEPTION";
        default: return "LOG";
    }
}

const char* LevelColour(Watchdog::LogLevel level) {
    switch (level) {
        case Watchdog::LogLevel::WARNING: return "yellow";
        case Watchdog::LogLevel::ERROR:
        case Watchdog::LogLevel::EXCEPTION: return "#ff6699ff";
        default: return "white";
    }
}

}  // namespace

double Watchdog::GetMicroTime() {
    if (g_Clock) return g_Clock();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

int Watchdog::GetTimeStamp() { return static_cast<int>(GetMicroTime() / 1000.0); }

int Watchdog::GetTimeStamp(const DateTime& dt) {
    // Both times are brought to microseconds before subtracting. The cast drops the fraction
    // toward zero: 2.7 seconds ago gives 2, and 2.7 seconds ahead gives -2.
    return static_cast<int>((GetMicroTime() * 1000.0 - static_cast<double>(dt.MicrosecondsSince1970())) / 1e6);
}

DateTime Watchdog::GetDateTime(int unixTimeStamp) { return DateTime::FromSecondsSince1970(unixTimeStamp); }

// Setting a running timer again restarts it.
void Watchdog::SetTimer(const std::string& name) { _timers[name] = GetMicroTime(); }

double Watchdog::ReadTimer(const std::string& name, bool) {
    auto timer = _timers.find(name);
    // The start is stored, so a first read gives about 0 and later reads measure from it.
    if (timer == _timers.end()) timer = _timers.emplace(name, GetMicroTime()).first;
    return GetMicroTime() - timer->second;
}

void Watchdog::ReadTimer(const std::string& name) {
    // The pattern drops trailing zeros and a zero whole part: 12.5 prints as "12.5", 0.25 as
    // ".25". The reading is taken before Log checks enable, so a missing timer starts even while
    // recording is off.
    Log("[Timer] " + name + " : " + NumberText::Format(ReadTimer(name, false), {0, false, 0, 2}) + " ms");
}

void Watchdog::ClearTimer(const std::string& name) { _timers.erase(name); }

void Watchdog::SetLogBuffer(int maxLines) { MAXBUFFER = maxLines; }

void Watchdog::Log(const std::string& message) { _Log(message, "normal"); }
void Watchdog::LogWarning(const std::string& message) { _Log(message, "warning"); }
void Watchdog::LogError(const std::string& message) { _Log(message, "error"); }

void Watchdog::LogException(const std::exception& e) {
    // C++ errors carry no stack trace; the text stands for both the full text and the message.
    _Log(std::string(e.what()) + "\n" + e.what() + "\n", "exception");
}

void Watchdog::_Log(const std::string& message, const std::string& type) {
    if (!enable) return;
    // The first call made while recording is on starts this timer, unless SetTimer did so before.
    // Elapsed time is rounded to whole milliseconds with separators, so 1234.6 shows as "1,235ms".
    double elapsed = ReadTimer("AppLaunch", false);
    std::string line = "[" + NumberText::Format(elapsed, {1, true, 0, 0}) + "ms] : " + message;

    LogLevel level;
    if (type == "normal") level = LogLevel::LOG;
    else if (type == "warning") level = LogLevel::WARNING;
    else if (type == "error") level = LogLevel::ERROR;
    else if (type == "exception") level = LogLevel::EXCEPTION;
    else return;  // checked before the oldest line goes, so an unknown word costs no line
    // Making room before adding keeps a buffer at its limit: with a limit of 3, the fourth line
    // pushes out the first.
    if (MAXBUFFER > 0 && static_cast<int>(_logs.size()) >= MAXBUFFER) _logs.erase(_logs.begin());
    _logs.push_back({level, line});
}

std::string Watchdog::Flush(bool clearAfterFlush) {
    if (_logs.empty()) return "";
    std::string text;
    for (auto it = _logs.rbegin(); it != _logs.rend(); ++it)
        text += std::string("<color=") + LevelColour(it->level) + ">[" + LevelName(it->level) + "] " + it->message +
                "</color>\r\n";
    if (clearAfterFlush) _logs.clear();
    return text;
}

void Watchdog::Clear() { _logs.clear(); }

// Running timers keep start values from the previous clock, so Reset belongs with a switch of
// clocks.
void Watchdog::UseClock(std::function<double()> millisecondsNow) { g_Clock = std::move(millisecondsNow); }

// Leaves enable, MAXBUFFER and the clock as they are.
void Watchdog::Reset() {
    _timers.clear();
    _logs.clear();
}
