#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Texture2D.h"
#include "foundation/network/OneShotDownload.h"

// Fetches one picture into a texture, optionally keeping the received bytes in a cache folder of the
// private data folder, with a time-out per attempt and retries one second apart. Lives on a scene
// object of its own and goes once it has reported. The reported texture belongs to the caller.
class SingleImageDownloader : public OneShotDownload {
public:
    // The picture, or an absent texture when the download failed; then the caller's index.
    using Callback = std::function<void(engine::Ref<engine::Texture2D>, int)>;
    // The web request of the first attempt, the moment it is sent.
    using RequestCallback = std::function<void(std::shared_ptr<platform::HttpRequest>, int)>;

    Callback onComplete;
    int index = -1;
    float waitTime = 10;
    int maxCacheNumPerFolder = 10;

    void Download(int index, const std::string& url, const std::string& fileName, const std::string& folderName,
                  bool useCache = true, int retry = 0, float timeOut = 10, Callback onComplete = {},
                  RequestCallback getWWW = {});
    // The time-out of an attempt: reports an absent texture and discards the downloader.
    void StopDownload();

    // A new texture decoded from the file (one that holds no picture when the bytes are none), or an
    // absent texture when the file does not exist.
    static engine::Ref<engine::Texture2D> GetImageByPath(const std::filesystem::path& fullFilePath);

    static constexpr std::size_t kMaxPictureBytes = 32u * 1024u * 1024u;

private:
    struct Attempt {
        int index;
        std::string url;
        std::string fileName;
        std::filesystem::path folder;
        bool useCache;
        int retry;
        RequestCallback getWWW;
    };

    engine::Routine _DownloadRoutine(Attempt attempt);
    void Report(engine::Ref<engine::Texture2D> texture);
};
