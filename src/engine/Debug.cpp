/*
 * Sends each log message to stderr, if its level is high enough, and to every registered sink
 * whatever its level. One mutex guards the shared state, but sinks run after it is released, on
 * the thread that logged. LogCapture is such a sink, storing lines under a mutex of its own for as
 * long as it lives.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    LogType echoLevel = LogType::Info;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& state = State();
    std::string text(message);
    // Sinks are copied so that one may remove itself (or log) without deadlocking.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        // Relies on LogType's values rising with severity. Printing under the lock keeps messages
        // from different threads whole and in order.
        if (type >= state.echoLevel) std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
    }
    for (auto& [id, sink] : sinks) sink(type, text);
}

int Debug::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids rise from 1 and are not reused, so the map calls sinks in the order they were added.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

void Debug::EchoLevel(LogType level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echoLevel = level;
}

// The sink keeps this object's address, so the destructor must unregister it.
LogCapture::LogCapture()
    : m_Sink(Debug::AddSink([this](LogType type, const std::string& text) {
          std::lock_guard lock(m_Mutex);
          m_Lines.push_back({type, text});
      })) {}

LogCapture::~LogCapture() { Debug::RemoveSink(m_Sink); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

// The search is case-sensitive; an empty fragment matches as soon as one line exists.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_Mutex);
    for (const Line& line : m_Lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view fragment) const {
    std::lock_guard lock(m_Mutex);
    for (const Line& line : m_Lines)
        if (line.type == type && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
