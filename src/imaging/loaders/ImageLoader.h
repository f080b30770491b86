#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/loaders/LoaderManagement.h"

namespace Rastel {

// One load of one picture from a web address or a local path, optionally through a cache file.
// It lives on a scene object of its own, reports exactly once through onComplete (the texture,
// which the callback then owns, or null) and removes its object; a loader whose object someone
// else removed first ends without a report. An answer that is no picture is reported as null and
// never kept in the cache.
class ImageLoader : public engine::Behaviour {
public:
    using CacheMode = ImageLoaderCacheMode;
    using OnComplete = std::function<void(engine::Texture2D* texture, unsigned index)>;

    static engine::Ref<ImageLoader> Create(unsigned maxCacheFilePerFolder,
                                           FilePathName::AppPath cacheDirectoryEnum = FilePathName::AppPath::PersistentDataPath,
                                           const std::string& name = "");
    static engine::Ref<ImageLoader> Create();

    void Load(unsigned index, const std::string& url, const std::string& fileName, const std::string& folderName,
              CacheMode cacheMode, OnComplete onComplete = {}, unsigned retry = 0, float timeOut = 10);
    void Load(unsigned index, const std::string& url, OnComplete onComplete, unsigned retry = 0, float timeOut = 10);
    void Load(unsigned index, const std::string& url, const LoaderManagement& lmgt, OnComplete onComplete);

    const std::string& DetectedFileMime() const { return m_DetectedFileMime; }
    const std::string& DetecedFileExtension() const { return m_DetecedFileExtension; }

    unsigned index = 0;
    float timeOut = 10;
    OnComplete onComplete;
    LoaderManagement LMGT;

private:
    struct Target {
        std::string url;
        std::filesystem::path cacheFolder;  // empty without cache
        std::filesystem::path cacheFile;
        CacheMode cacheMode = CacheMode::NoCache;
        unsigned retry = 0;
        bool readOnlyCache = false;
    };
    engine::Routine LoadRoutine(Target target);
    // The cache file's picture, or null (a file that is no picture is deleted unless read-only).
    engine::Ref<engine::Texture2D> ReadCached(const Target& target);
    void Report(engine::Texture2D* texture);

    std::string m_DetectedFileMime;
    std::string m_DetecedFileExtension;
    bool m_Reported = false;
};

}  // namespace Rastel
