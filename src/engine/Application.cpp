/*
 * Answers where the app keeps its files and holds two process-wide values, the target frame rate
 * and the quit request. Each folder getter tries its sources in turn and returns the first
 * non-empty one, without creating the folder or checking that it exists. Quit only raises a flag,
 * which the main loop has to poll through QuitRequested.
 */
#include "engine/Application.h"

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

// Plain paths without a lock, unlike the atomics below, so set them before other threads ask for
// folders.
std::filesystem::path g_DataOverride;
std::filesystem::path g_CacheOverride;
std::atomic<bool> g_Quit{false};
std::atomic<int> g_TargetFrameRate{0};

// A variable that is set but empty counts as unset.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
    std::filesystem::path home = FromEnvironment("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

}  // namespace

std::string Application::Version() { return LUMORA_VERSION; }

std::filesystem::path Application::PersistentDataPath() {
    if (!g_DataOverride.empty()) return g_DataOverride;
    // Used exactly as given, while the shared XDG folder gets a lumora subfolder.
    if (auto path = FromEnvironment("LUMORA_DATA_DIR"); !path.empty()) return path;
    if (auto path = FromEnvironment("XDG_DATA_HOME"); !path.empty()) return path / "lumora";
    return Home() / ".local" / "share" / "lumora";
}

std::filesystem::path Application::TemporaryCachePath() {
    if (!g_CacheOverride.empty()) return g_CacheOverride;
    if (auto path = FromEnvironment("XDG_CACHE_HOME"); !path.empty()) return path / "lumora";
    return Home() / ".cache" / "lumora";
}

std::filesystem::path Application::StreamingAssetsPath() {
    if (auto path = FromEnvironment("LUMORA_ASSETS_DIR"); !path.empty()) return path;
    return LUMORA_ASSETS_DIR;
}

void Application::OverridePersistentDataPath(std::filesystem::path path) { g_DataOverride = std::move(path); }
void Application::OverrideTemporaryCachePath(std::filesystem::path path) { g_CacheOverride = std::move(path); }

int Application::TargetFrameRate() { return g_TargetFrameRate; }
void Application::TargetFrameRate(int framesPerSecond) { g_TargetFrameRate = framesPerSecond; }

void Application::Quit() { g_Quit = true; }
bool Application::QuitRequested() { return g_Quit; }
void Application::ResetQuit() { g_Quit = false; }

}  // namespace engine
