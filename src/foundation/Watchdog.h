#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/DateTime.h"

// Diagnostics recorder: named stopwatches in milliseconds and an optionally bounded log buffer whose
// lines carry the milliseconds since the first one. Recording is off unless enable is set; the
// stopwatches always work. Main thread only.
class Watchdog {
public:
    Watchdog() = delete;

    enum class LogLevel { LOG = 0, WARNING = 1, ERROR = 2, EXCEPTION = 3 };
    struct LogObject {
        LogLevel level;
        std::string message;
    };

    static inline bool enable = false;
    // Lines kept at most; 0 or less keeps every line.
    static inline int MAXBUFFER = 0;

    static void SetTimer(const std::string& name);
    // Milliseconds since the timer started; a missing timer starts now.
    static double ReadTimer(const std::string& name, bool rtn);
    // Records "[Timer] name : ms" at level LOG.
    static void ReadTimer(const std::string& name);
    static void ClearTimer(const std::string& name);
    // Milliseconds (despite the name) since 1970-01-01 00:00:00 UTC.
    static double GetMicroTime();
    static int GetTimeStamp();
    // Whole seconds from dt (UTC) to now.
    static int GetTimeStamp(const DateTime& dt);
    static DateTime GetDateTime(int unixTimeStamp);

    static void SetLogBuffer(int maxLines);
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& e);
    // type: "normal", "warning", "error" or "exception"; any other word records nothing.
    static void _Log(const std::string& message, const std::string& type = "normal");
    // The lines newest first as rich text, one "<color=..>[LEVEL] line</color>\r\n" block each.
    static std::string Flush(bool clearAfterFlush = false);
    static void Clear();

    // Tests drive the clock: milliseconds since 1970 UTC. Empty restores the system clock.
    static void UseClock(std::function<double()> millisecondsNow);
    // Forgets every timer (the "AppLaunch" one included) and line.
    static void Reset();

private:
    static inline std::map<std::string, double> _timers;
    static inline std::vector<LogObject> _logs;
};
