/*
 * Works through a list of addresses by giving each its own ImageLoader, started from Update as
 * slots become free. The Load overloads reset the queue and set LMGT, which is handed to every
 * loader. Results go to a Progress object shared with the loaders' callbacks, not to the queue
 * itself. Load has to be called before the first Update unless DestroyOnComplete is off, because
 * an empty list counts as done.
 */
#include "imaging/loaders/ImageQueuedLoader.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Rastel {

engine::Ref<ImageQueuedLoader> ImageQueuedLoader::Create(unsigned maxLoaderNum) {
    engine::Ref<engine::GameObject> object = engine::New<engine::GameObject>("[ImageQueuedLoader]");
    ImageQueuedLoader* queue = object->AddComponent<ImageQueuedLoader>();
    queue->m_MaxLoaderNum = maxLoaderNum;
    return queue;
}

void ImageQueuedLoader::Reset(const std::vector<std::string>& imageUrls, ImageBatchLoader::OnComplete onComplete,
                              ImageBatchLoader::OnProgress onProgress) {
    // Loads of an earlier list end without a report; their state is not this list's.
    for (const engine::Ref<ImageLoader>& loader : _loaders)
        if (loader) engine::Object::Destroy(loader->gameObject());
    _loaders.clear();
    _currentIndex = 0;
    m_ImageUrls = imageUrls;
    // A new object for each list: callbacks of an earlier one still hold the old Progress and
    // cannot add to this one.
    m_Progress = std::make_shared<ImageBatchLoader::Progress>();
    m_Progress->total = imageUrls.size();
    m_Progress->onComplete = std::move(onComplete);
    m_Progress->onProgress = std::move(onProgress);
}

void ImageQueuedLoader::Load(const std::vector<std::string>& imageUrls, const LoaderManagement& lmgt,
                             ImageBatchLoader::OnComplete onComplete, ImageBatchLoader::OnProgress onProgress) {
    Reset(imageUrls, std::move(onComplete), std::move(onProgress));
    LMGT = lmgt;
}

void ImageQueuedLoader::Load(const std::vector<std::string>& imageUrls, ImageBatchLoader::OnComplete onComplete,
                             unsigned retry, float timeOut, ImageBatchLoader::OnProgress onProgress) {
    Reset(imageUrls, std::move(onComplete), std::move(onProgress));
    // Only the mode, retries and timeout change; other settings made on LMGT beforehand stay in
    // force.
    LMGT.UseNoCache(retry, timeOut);
}

void ImageQueuedLoader::Load(const std::vector<std::string>& imageUrls, const std::string& filenamePrefix,
                             const std::string& folderName, CacheMode cacheMode,
                             ImageBatchLoader::OnComplete onComplete, ImageBatchLoader::OnProgress onProgress,
                             unsigned retry, float timeOut) {
    Reset(imageUrls, std::move(onComplete), std::move(onProgress));
    LMGT.UseCache(filenamePrefix, folderName, cacheMode, retry, timeOut);
}

void ImageQueuedLoader::Update() {
    if (_currentIndex < m_ImageUrls.size()) {
        // A loader destroys its object after reporting, which empties its reference and frees the
        // slot.
        std::erase_if(_loaders, [](const engine::Ref<ImageLoader>& loader) { return !loader; });
        if (_loaders.size() >= m_MaxLoaderNum) return;
        engine::Ref<ImageLoader> loader = ImageLoader::Create();
        _loaders.push_back(loader);
        // Advanced before Load, which may call back at once; a callback that resets the queue
        // would otherwise have its index overwritten.
        const unsigned index = _currentIndex++;
        // The plain pointer is valid inside the callback because the loader destroys its object
        // only afterwards.
        ImageLoader* raw = loader.Get();
        loader->Load(index, m_ImageUrls[index], LMGT,
                     [progress = m_Progress, raw](engine::Texture2D* texture, unsigned at) {
                         progress->Report(texture, at, raw->DetectedFileMime(), raw->DetecedFileExtension());
                     });
        return;
    }
    // Reached once the last load has started, not once it has answered.
    if (DestroyOnComplete) engine::Object::Destroy(gameObject());
}

}  // namespace Rastel
