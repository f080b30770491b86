#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "imaging/loaders/ImageBatchLoader.h"
#include "imaging/loaders/ImageLoader.h"

namespace Rastel {

// Starts the loads of a list one per frame while fewer than m_MaxLoaderNum run, so a long list
// never opens all its requests at once. Loads still running when the queue's object goes keep
// reporting into the callbacks given to Load.
class ImageQueuedLoader : public engine::Behaviour {
public:
    using CacheMode = ImageLoaderCacheMode;

    static engine::Ref<ImageQueuedLoader> Create(unsigned maxLoaderNum);

    void Load(const std::vector<std::string>& imageUrls, const LoaderManagement& lmgt,
              ImageBatchLoader::OnComplete onComplete, ImageBatchLoader::OnProgress onProgress = {});
    void Load(const std::vector<std::string>& imageUrls, ImageBatchLoader::OnComplete onComplete, unsigned retry = 0,
              float timeOut = 10, ImageBatchLoader::OnProgress onProgress = {});
    void Load(const std::vector<std::string>& imageUrls, const std::string& filenamePrefix,
              const std::string& folderName, CacheMode cacheMode = CacheMode::Replace,
              ImageBatchLoader::OnComplete onComplete = {}, ImageBatchLoader::OnProgress onProgress = {},
              unsigned retry = 0, float timeOut = 10);

    float _progress() const { return m_Progress ? m_Progress->progress : 0.0f; }
    const ImageBatchLoader::Results* _results() const { return m_Progress ? &m_Progress->results : nullptr; }

    bool DestroyOnComplete = true;
    std::vector<std::string> m_ImageUrls;
    unsigned m_MaxLoaderNum = 3;
    LoaderManagement LMGT;
    unsigned _currentIndex = 0;
    std::vector<engine::Ref<ImageLoader>> _loaders;

protected:
    void Update() override;

private:
    void Reset(const std::vector<std::string>& imageUrls, ImageBatchLoader::OnComplete onComplete,
               ImageBatchLoader::OnProgress onProgress);

    std::shared_ptr<ImageBatchLoader::Progress> m_Progress;
};

}  // namespace Rastel
