/*
 * Sends each log line along two independent routes, the on-screen console and the engine's log,
 * each with its own switch. The public entries differ in colour, filter and row, then meet in
 * ToConsole and __SetLogConsole. One shared console is held here; it is made on demand by the
 * factory or registers itself, and is replaced once it is no longer alive.
 */
#include "foundation/DebugManager.h"

#include "engine/Debug.h"
#include "foundation/Common.h"

namespace {

std::shared_ptr<DebugConsoleSink> g_Console;
std::function<std::shared_ptr<DebugConsoleSink>()> g_Factory;

bool Present(const std::shared_ptr<DebugConsoleSink>& console) { return console && console->Alive(); }

}  // namespace

void DebugManager::Log(const std::string& text, bool debugConsoleOnly, float version) {
    Write(Level::Log, text, debugConsoleOnly, version);
}

void DebugManager::LogWarning(const std::string& text, bool debugConsoleOnly, float version) {
    Write(Level::Warning, text, debugConsoleOnly, version);
}

void DebugManager::LogError(const std::string& text, bool debugConsoleOnly, float version) {
    Write(Level::Error, text, debugConsoleOnly, version);
}

void DebugManager::Write(Level level, const std::string& text, bool debugConsoleOnly, float version) {
    // The version filter guards the on-screen route only; the engine's log gets the line either
    // way. With DebugVersion 1.0, a line tagged 1.5 is kept off the screen, while 0 or a negative
    // version means untagged.
    if (!debugConsoleOnly && (version <= 0.0f || version >= DebugVersion)) {
        switch (level) {
            case Level::Log: ToConsole(text, -1); break;
            case Level::Warning:
                ToConsole(Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::Yellow)), -1);
                break;
            case Level::Error:
                ToConsole(Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::Red)), -1);
                break;
        }
    }
    __SetLogConsole(text, static_cast<int>(level));
}

void DebugManager::LogSpecifyText(int index, const std::string& text, bool UIConsoleOnly) {
    ToConsole(text, index);
    if (!UIConsoleOnly) __SetLogConsole(text, static_cast<int>(Level::Log));
}

void DebugManager::_SetLog(const std::string& text, int type, bool debugConsoleOnly) {
    if (!debugConsoleOnly) ToConsole(text, -1);
    __SetLogConsole(text, type);
}

void DebugManager::ToConsole(const std::string& line, int rowIndex) {
    if (!EnabledUIConsole) {
        // Switching EnabledUIConsole off takes effect here, at the next line meant for the screen:
        // a living console is dismissed and the reference dropped.
        if (Present(g_Console)) g_Console->Dismiss();
        g_Console.reset();
        return;
    }
    if (std::shared_ptr<DebugConsoleSink> console = Instance()) console->WriteRow(line, rowIndex);
}

void DebugManager::__SetLogConsole(const std::string& text, int type) {
    if (!EnabledDebugConsole) return;
    // The int codes follow the order of Level, 1 for a warning and 2 for an error; other values
    // passed to _SetLog are logged as plain lines.
    switch (static_cast<Level>(type)) {
        case Level::Warning: engine::Debug::LogWarning(text); break;
        case Level::Error: engine::Debug::LogError(text); break;
        default: engine::Debug::Log(text); break;
    }
}

std::shared_ptr<DebugConsoleSink> DebugManager::Instance() {
    // A destroyed console is let go before a new one is made. Without a factory, or when it
    // returns null, the result is null and the next call tries again.
    if (!Present(g_Console)) {
        g_Console.reset();
        if (EnabledUIConsole && g_Factory) g_Console = g_Factory();
    }
    return g_Console;
}

void DebugManager::ConsoleFactory(std::function<std::shared_ptr<DebugConsoleSink>()> factory) {
    g_Factory = std::move(factory);
}

bool DebugManager::RegisterConsole(std::shared_ptr<DebugConsoleSink> console) {
    // The first living console wins; a later one is refused until that one is gone.
    if (Present(g_Console) || !console) return false;
    g_Console = std::move(console);
    return true;
}
