#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Process-wide facts about the running app: its folders, version and name, and the quit request.
class Application {
public:
    static std::string ProductName() { return "Lumora"; }
    static std::string Version();

    // Persistent data: $LUMORA_DATA_DIR, else $XDG_DATA_HOME/lumora, else ~/.local/share/lumora.
    static std::filesystem::path PersistentDataPath();
    // Temporary cache: $XDG_CACHE_HOME/lumora, else ~/.cache/lumora.
    static std::filesystem::path TemporaryCachePath();
    // Read-only assets: $LUMORA_ASSETS_DIR, else the source tree's assets folder.
    static std::filesystem::path StreamingAssetsPath();

    // Tests point the folders elsewhere; an empty path restores the default.
    static void OverridePersistentDataPath(std::filesystem::path path);
    static void OverrideTemporaryCachePath(std::filesystem::path path);

    // Frames per second the host aims for; 0 or less means kDefaultFrameRate.
    static constexpr int kDefaultFrameRate = 60;
    static int TargetFrameRate();
    static void TargetFrameRate(int framesPerSecond);

    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
