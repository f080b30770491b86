#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2 };

// The engine's log. Lines go to standard error and to every attached sink; tests attach a sink
// (or a LogCapture) to read what was logged.
class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to standard error (sinks still receive them).
    static void EchoLevel(LogType level);
};

// Collects every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogType type;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogType type, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    int m_Sink;
};

}  // namespace engine
