#pragma once

#include <cstdint>
#include <string>

#include "imaging/files/FilePathName.h"
#include "imaging/loaders/CacheMode.h"

namespace Rastel {

// The picture loaders' settings; callers fill one and the loaders keep copies.
class LoaderManagement {
public:
    ImageLoaderCacheMode CacheMode = ImageLoaderCacheMode::UseCached;
    FilePathName::AppPath CacheDirectoryEnum = FilePathName::AppPath::PersistentDataPath;
    std::string FolderName;
    bool CacheAsPerUrl = false;
    std::string FileNamePrefix = "Pic";
    std::string FileExtension = ".png";
    unsigned FileIndexFormatDigitsCount = 4;  // kept within 0..18
    unsigned FileNameStartingIndex = 0;
    std::string FileNameAndIndexSeparator = "_";
    unsigned MaxCacheFilePerFolder = 0;   // 0 switches pruning off
    unsigned MinTimeForKeepingFiles = 0;  // seconds
    unsigned MaxTimeForKeepingFiles = 0;  // seconds
    unsigned LoadingRetry = 0;
    float LoadingTimeOut = 0;  // seconds; 0 is none

    // The root folder of CacheDirectoryEnum; empty for any other value.
    std::string CacheDirectory() const;
    void SetFileNameFormat(unsigned fileIndexFormatDigitsCount, unsigned fileNameStartingIndex = 0,
                           const std::string& fileNameAndIndexSeparator = "_");
    // Prefix, separator and FileNameStartingIndex + fileIndex with at least the digit count (the
    // count is clamped to 18 and kept); Pic_0007 for index 7 with the initial settings.
    std::string GenerateFileName(std::int64_t fileIndex);
    void ClampDigits();
    // The cached-load arguments of the loaders' Load overloads; the digit count is clamped.
    void UseCache(const std::string& fileNamePrefix, const std::string& folderName, ImageLoaderCacheMode cacheMode,
                  unsigned retry, float timeOut);
    // The uncached-load arguments: nothing is read from or written to the cache.
    void UseNoCache(unsigned retry, float timeOut);
};

}  // namespace Rastel
