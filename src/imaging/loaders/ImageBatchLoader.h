#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "imaging/loaders/LoaderManagement.h"

namespace Rastel {

// Loads a list of addresses, all at once or through a queue, and collects the results by list
// index. A failed picture counts too (its texture is null), so the completion always comes once
// every address has reported. The reports go to state shared with the loads, so a batch may be
// dropped while its loads still run.
class ImageBatchLoader {
public:
    using CacheMode = ImageLoaderCacheMode;

    struct Result {
        engine::Ref<engine::Texture2D> m_Texture;
        unsigned m_Index = 0;
        float m_Progress = 0;
        std::string m_DetectedFileMime;
        std::string m_DetectedFileExtension;
    };

    struct Results {
        // In arrival order until the batch completes, then in list-index order.
        std::vector<std::pair<unsigned, engine::Ref<engine::Texture2D>>> m_TextureDict;
        std::map<unsigned, Result> _resultDict;

        std::vector<engine::Texture2D*> GetTextureList() const;
        engine::Texture2D* GetTexture(int index) const;
        std::optional<std::string> GetMimeType(int index) const;
        std::optional<std::string> GetExtensionName(int index) const;
        // One result per index; a second one for the same index is ignored.
        void SetResult(unsigned index, Result result);
    };

    using OnComplete = std::function<void(const Results& results)>;
    using OnProgress = std::function<void(const Result& result)>;

    // What the loads of one batch report into.
    struct Progress {
        Results results;
        float progress = 0;
        std::size_t total = 0;
        OnProgress onProgress;
        OnComplete onComplete;

        void Report(engine::Texture2D* texture, unsigned index, const std::string& mime, const std::string& extension);
    };

    explicit ImageBatchLoader(unsigned maxCacheFilePerFolder = 0,
                              FilePathName::AppPath cacheDirectoryEnum = FilePathName::AppPath::PersistentDataPath);

    void Load(const std::vector<std::string>& imageUrls, const std::string& filenamePrefix, const std::string& folderName,
              CacheMode cacheMode = CacheMode::Replace, OnComplete onComplete = {}, OnProgress onProgress = {},
              unsigned retry = 0, float timeOut = 10);
    void Load(const std::vector<std::string>& imageUrls, OnComplete onComplete, unsigned retry = 0, float timeOut = 10,
              OnProgress onProgress = {});
    void Load(const std::vector<std::string>& imageUrls, const LoaderManagement& lmgt, OnComplete onComplete,
              OnProgress onProgress = {});

    void Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls, const std::string& filenamePrefix,
                    const std::string& folderName, CacheMode cacheMode = CacheMode::Replace, OnComplete onComplete = {},
                    OnProgress onProgress = {}, unsigned retry = 0, float timeOut = 10);
    void Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls, OnComplete onComplete,
                    unsigned retry = 0, float timeOut = 10, OnProgress onProgress = {});
    void Load_Queue(unsigned maxLoaderNum, const std::vector<std::string>& imageUrls, const LoaderManagement& lmgt,
                    OnComplete onComplete, OnProgress onProgress = {});

    float _progress() const { return m_Progress ? m_Progress->progress : 0.0f; }

    LoaderManagement LMGT;

private:
    void Start(const std::vector<std::string>& imageUrls, bool cached, OnComplete onComplete, OnProgress onProgress);

    std::shared_ptr<Progress> m_Progress;
};

}  // namespace Rastel
