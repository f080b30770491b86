#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/network/OneShotDownload.h"

// Loads one table text from a web address or a local file, optionally through a file cache in the
// private data folder, with retries one second apart and one time-out over the whole load. Each load
// lives on a scene object of its own, reports exactly once and then discards that object.
class SingleCSVDownloader : public OneShotDownload {
public:
    // The text, or nothing when the load failed or timed out; then the caller's index.
    using Callback = std::function<void(const std::optional<std::string>&, int)>;

    Callback onComplete;
    int index = -1;
    int maxCacheNumPerFolder = 1000;

    // Called once per downloader. A cache hit is reported before Load returns.
    void Load(int index, const std::string& url, const std::string& fileNameWithoutExtension,
              const std::string& folderName, bool enableCache = true, int retry = 0, float timeOut = 10,
              Callback onComplete = {});
    void LoadText(int index, const std::string& url, int retry = 0, float timeOut = 10, Callback onComplete = {});
    // Reports failure and discards the downloader; also the time-out.
    void StopDownload();
    // Discards the downloader without a report.
    void Clear();

    static SingleCSVDownloader* Create(const std::string& name = "[SingleCSVDownloader]");
    // The whole file as text, or nothing when it does not exist.
    static std::optional<std::string> GetFileByPath(const std::filesystem::path& fullFilePath);
    static void ClearCacheFile(const std::string& folderName);
    static int GetCacheCount(const std::string& folderName);
    // Writes a built-in table to folderName/fileName.csv; an existing file stays unless `replace`.
    static void WriteCSVToPath(std::string_view csv, const std::string& folderName, const std::string& fileName,
                               bool replace = false);
    // Puts a table into the cache in place of the one there, all at once.
    static bool WriteCacheFile(const std::string& folderName, const std::string& fileNameWithoutExtension,
                               std::string_view text);

    // Tables larger than this are refused, from the web and from the cache.
    static constexpr std::size_t kMaxTableBytes = 8u * 1024u * 1024u;

private:
    struct LoadState {
        int idx;
        std::string url;
        std::string fileName;
        std::filesystem::path fullFolderPath;
        std::filesystem::path fullFilePath;
        bool enableCache;
        bool isLoadLocal;
        int retry;
    };

    engine::Routine _LoadRoutine(LoadState state);
    void Report(const std::optional<std::string>& text, int reportIndex);
};
