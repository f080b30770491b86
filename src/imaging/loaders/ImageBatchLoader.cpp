/*
 * Runs one image loader per address and gathers the outcomes by list index, or hands the whole
 * list to a queued loader. The Load overloads set LMGT, then Start makes a fresh Progress and
 * gives each loader a report callback that shares it. Progress::Report stores a result, calls
 * onProgress and, once as many indexes are stored as there were addresses, sorts the textures and
 * calls onComplete.
 */
#include "imaging/loaders/ImageBatchLoader.h"

#include <algorithm>

#include "imaging/loaders/ImageLoader.h"
#include "imaging/loaders/ImageQueuedLoader.h"

namespace Rastel {

// A failed picture keeps its entry as null, so after completion position i belongs to address i.
// The raw pointers hold no reference of their own.
std::vector<engine::Texture2D*> ImageBatchLoader::Results::GetTextureList() const {
    std::vector<engine::Texture2D*> textures;
    for (const auto& [index, texture] : m_TextureDict) textures.push_back(texture.Get());
    return textures;
}

// Null can mean a negative index, one not reported yet or a failed load. The sign is tested before
// the cast, which would turn -1 into a huge key.
engine::Texture2D* ImageBatchLoader::Results::GetTexture(int index) const {
    if (index < 0) return nullptr;
    const auto found = _resultDict.find(static_cast<unsigned>(index));
    return found == _resultDict.end() ? nullptr : found->second.m_Texture.Get();
}

std::optional<std::string> ImageBatchLoader::Results::GetMimeType(int index) const {
    if (index < 0) return std::nullopt;
    const auto found = _resultDict.find(static_cast<unsigned>(index));
    if (found == _resultDict.end()) return std::nullopt;
    return found->second.m_DetectedFileMime;
}

std::optional<std::string> ImageBatchLoader::Results::GetExtensionName(int index) const {
    if (index < 0) return std::nullopt;
    const auto found = _resultDict.find(static_cast<unsigned>(index));
    if (found == _resultDict.end()) return std::nullopt;
    return found->second.m_DetectedFileExtension;
}

// The vector would accept a second entry for an index, so the map is checked first to keep both in
// step. The texture is copied into the vector before result is moved into the map.
void ImageBatchLoader::Results::SetResult(unsigned index, Result result) {
    if (_resultDict.contains(index)) return;
    m_TextureDict.emplace_back(index, result.m_Texture);
    _resultDict.emplace(index, std::move(result));
}

void ImageBatchLoader::Progress::Report(engine::Texture2D* texture, unsigned index, const std::string& mime,
                                        const std::string& extension) {
    // This report is not stored yet, hence the + 1: with 4 addresses and 1 stored result, progress
    // becomes 2 / 4 = 0.5.
    progress = total ? static_cast<float>(results._resultDict.size() + 1) / static_cast<float>(total) : 1.0f;
    Result result{texture, index, progress, mime, extension};
    results.SetResult(index, result);
    if (onProgress) onProgress(result);
    if (results._resultDict.size() >= total && onComplete) {
        // Arrivals in the order 2, 0, 1 become 0, 1, 2 before onComplete sees them. The last
        // picture's onProgress has already run by then.
        std::sort(results.m_TextureDict.begin(), results.m_TextureDict.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        onComplete(results);
    }
}

ImageBatchLoader::ImageBatchLoader(unsigned maxCacheFilePerFolder, FilePathName::AppPath cacheDirectoryEnum) {
    LMGT.MaxCacheFilePerFolder = maxCacheFilePerFolder;
    LMGT.CacheDirectoryEnum = cacheDirectoryEnum;
}

void ImageBatchLoader::Start(const std::vector<std::string>& imageUrls, bool cached, OnComplete onComplete,
                             OnProgress onProgress) {
    // A new Progress per call lets the loads of an earlier batch go on reporting into their own.
    // It is filled before the loop because a loader may report inside Load. An empty list starts
    // no loader, so neither callback runs.
    m_Progress = std::make_shared<Progress>();
    m_Progress->total = imageUrls.size();
    m_Progress->onComplete = std::move(onComplete);
    m_Progress->onProgress = std::move(onProgress);
    for (std::size_t i = 0; i < imageUrls.size(); ++i) {
        engine::Ref<ImageLoader> loader = ImageLoader::Create(LMGT.MaxCacheFilePerFolder, LMGT.CacheDirectoryEnum);
        loader->LMGT = LMGT;
        const auto index = static_cast<unsigned>(i);
        // The loader may report (and be gone) inside Load, so its detections are read in the report.
        ImageLoader* raw = loader.Get();
        auto report = [progress = m_Progress, raw](engine::Texture2D* texture, unsigned at) {
            progress->Report(texture, at, raw->DetectedFileMime(), raw->DetecedFileExtension());
        };
        if (cached)
            loader->Load(index, imageUrls[i], loader->LMGT.GenerateFileName(index), LMGT.FolderName, LMGT.CacheMode,
                         report, LMGT.LoadingRetry, LMGT.LoadingTimeOut);
        else
            loader->Load(index, imageUrls[i], report, LMGT.LoadingRetry, LMGT.LoadingTimeOut);
    }
}

void ImageBatchLoader::Load(const std::vector<std::string>& imageUrls, const std::string& filenamePrefix,
                            const std::string& folderName, CacheMode cacheMode, OnComplete onComplete,
                            OnProgress onProgress, unsigned retry, float timeOut) {
    LMGT.UseCache(filenamePrefix, folderName, cacheMode, retry, timeOut);
    Start(imageUrls, true, std::move(onComplete), std::move(onProgress));
}

void ImageBatchLoader::Load(const std::vector<std::string>& imageUrls, OnComplete onComplete, unsigned retry,
                            float timeOut, OnProgress onProgress) {
    LMGT.UseNoCache(retry, timeOut);
    Start(imageUrls, false, std::move(onComplete), std::move(onProgress));
}

void ImageBatchLoader::Load(const std::vector<std::string>& imageUrls, const LoaderManagement& lmgt,
                            OnComplete onComplete, OnProgress onProgress) {
    // Replaces all settings, including the two given to the constructor. The cached branch of
    // Start is taken whatever CacheMode holds, and the mode is passed on to each loader.
    LMGT = lmgt;
    Load(imageUrls, lmgt.FileNamePrefix, lmgt.FolderName, lmgt.CacheMode, std::move(onComplete), std::move(onProgress),
         lmgt.LoadingRetry, lmgt.LoadingTimeOut);
}

void ImageBatchLoader::Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls,
                                  const std::string& filenamePrefix, const std::string& folderName,
                                  CacheMode cacheMode, OnComplete onComplete, OnProgress onProgress, unsigned retry,
                                  float timeOut) {
    // The queue gets the callbacks directly and Start is not run, so _progress() keeps showing the
    // last batch begun by Load, or 0 if there was none.
    LMGT.UseCache(filenamePrefix, folderName, cacheMode, retry, timeOut);
    ImageQueuedLoader::Create(maxLoaderNum)->Load(imageUrls, LMGT, std::move(onComplete), std::move(onProgress));
}

void ImageBatchLoader::Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls,
                                  OnComplete onComplete, unsigned retry, float timeOut, OnProgress onProgress) {
    LMGT.UseNoCache(retry, timeOut);
    ImageQueuedLoader::Create(maxLoaderNum)->Load(imageUrls, LMGT, std::move(onComplete), std::move(onProgress));
}

void ImageBatchLoader::Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls,
                                  const LoaderManagement& lmgt, OnComplete onComplete, OnProgress onProgress) {
    LMGT = lmgt;
    ImageQueuedLoader::Create(maxLoaderNum)->Load(imageUrls, LMGT, std::move(onComplete), std::move(onProgress));
}

}  // namespace Rastel
