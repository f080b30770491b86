#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/DebugConsoleSink.h"

// The app-wide developer log. A line can go to the on-screen console (EnabledUIConsole) and to the
// engine's log (EnabledDebugConsole); both are off in the shipped app, so a line costs a few tests.
class DebugManager {
public:
    DebugManager() = delete;

    static inline bool EnabledUIConsole = false;
    static inline bool EnabledDebugConsole = false;
    // Lines tagged with a positive version show only while it is at least this; the console's
    // set-up replaces it with the app's version number.
    static inline float DebugVersion = 1.0f;

    static void Log(const std::string& text, bool debugConsoleOnly = false, float version = 0.0f);
    // Coloured with the common colour Yellow.
    static void LogWarning(const std::string& text, bool debugConsoleOnly = false, float version = 0.0f);
    // Coloured with the common colour Red.
    static void LogError(const std::string& text, bool debugConsoleOnly = false, float version = 0.0f);
    // Into row index of the console instead of the next row; no version filter, no colour.
    static void LogSpecifyText(int index, const std::string& text, bool UIConsoleOnly = false);
    // The older entry: as Log without version filter or colour.
    static void _SetLog(const std::string& text, int type, bool debugConsoleOnly = false);

    // The console; made through the console factory when absent and EnabledUIConsole is set.
    static std::shared_ptr<DebugConsoleSink> Instance();
    // The layer that owns the console template hands over how to make one.
    static void ConsoleFactory(std::function<std::shared_ptr<DebugConsoleSink>()> factory);
    // A console placed in a screen registers itself; true when it became the console.
    static bool RegisterConsole(std::shared_ptr<DebugConsoleSink> console);

private:
    enum class Level { Log, Warning, Error };
    static void Write(Level level, const std::string& text, bool debugConsoleOnly, float version);
    static void ToConsole(const std::string& line, int rowIndex);
    static void __SetLogConsole(const std::string& text, int type);
};
