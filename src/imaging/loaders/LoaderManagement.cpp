/*
 * Holds the loading and cache settings and builds the numbered file names that cached pictures are
 * stored under.
 */
#include "imaging/loaders/LoaderManagement.h"

#include <algorithm>

namespace Rastel {

std::string LoaderManagement::CacheDirectory() const { return FilePathName::Instance().GetAppPath(CacheDirectoryEnum); }

void LoaderManagement::SetFileNameFormat(unsigned fileIndexFormatDigitsCount, unsigned fileNameStartingIndex,
                                         const std::string& fileNameAndIndexSeparator) {
    FileIndexFormatDigitsCount = fileIndexFormatDigitsCount;
    FileNameStartingIndex = fileNameStartingIndex;
    FileNameAndIndexSeparator = fileNameAndIndexSeparator;
}

void LoaderManagement::ClampDigits() { FileIndexFormatDigitsCount = std::min(FileIndexFormatDigitsCount, 18u); }

void LoaderManagement::UseCache(const std::string& fileNamePrefix, const std::string& folderName,
                                ImageLoaderCacheMode cacheMode, unsigned retry, float timeOut) {
    FileNamePrefix = fileNamePrefix;
    FolderName = folderName;
    CacheMode = cacheMode;
    LoadingRetry = retry;
    LoadingTimeOut = timeOut;
    ClampDigits();
}

// Folder, prefix and the other name settings are left as they were.
void LoaderManagement::UseNoCache(unsigned retry, float timeOut) {
    LoadingRetry = retry;
    LoadingTimeOut = timeOut;
    CacheMode = ImageLoaderCacheMode::NoCache;
}

std::string LoaderManagement::GenerateFileName(std::int64_t fileIndex) {
    ClampDigits();
    const std::int64_t number = static_cast<std::int64_t>(FileNameStartingIndex) + fileIndex;
    // Negating after the cast to unsigned gives the right magnitude even for the smallest 64-bit
    // value, whose signed negation would overflow. Index -7 becomes Pic_-0007 with the initial
    // settings.
    std::string digits = std::to_string(number < 0 ? -static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number));
    // The test keeps the unsigned subtraction from wrapping. Longer numbers are not cut: 12345
    // stays whole with a digit count of 4.
    if (digits.size() < FileIndexFormatDigitsCount) digits.insert(0, FileIndexFormatDigitsCount - digits.size(), '0');
    return FileNamePrefix + FileNameAndIndexSeparator + (number < 0 ? "-" : "") + digits;
}

}  // namespace Rastel
