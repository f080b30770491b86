#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the GIF preview panel needs of the GIF library, which sits above this layer: the per-GIF
// share-info store, the share-site links and mails, and the GIF web service's upload and look-up.
// The library installs its implementation at start-up; tests install stand-ins that record calls.
// Without one, nothing is stored or shared and uploads are not possible. Main thread only; the
// web callbacks come back on the main thread, and either the reply or the failure runs, once.
class GifSharing {
public:
    // The stored share info of one GIF; empty fields when none is stored.
    struct GifGalleryInfo {
        bool isSaved = false;
        std::string giphyGifId;
        std::string giphyGifUrl;
        std::string giphyGifBitlyUrl;
    };
    // One record of the service's look-up reply.
    struct GifRecord {
        std::string id;
        std::string originalUrl;
        std::string bitlyGifUrl;
    };
    using OnUploaded = std::function<void(const std::string& gifId)>;
    using OnRecords = std::function<void(const std::vector<GifRecord>& records)>;
    using OnFailure = std::function<void()>;

    virtual ~GifSharing() = default;

    // The store of that identifier; the key is the GIF's file name without extension.
    virtual GifGalleryInfo LoadGifGalleryInfo(const std::string& storeId, const std::string& key) = 0;
    virtual void SaveGifGalleryDict(const std::string& storeId, const std::string& key, bool isSaved,
                                    const std::string& id, const std::string& url, const std::string& bitlyUrl) = 0;

    // platform: a share-site number (see GifShareTarget.h). The phone number 19876543210 means none.
    virtual void ShareTo(int platform, const std::string& title, const std::string& description,
                         const std::string& imageUrl, const std::string& shareUrl, const std::string& phoneNumber,
                         const std::string& tags) = 0;
    virtual void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) = 0;

    virtual void Upload(const std::string& gifPath, OnUploaded onUploaded, OnFailure onFailure) = 0;
    virtual void GetByIds(const std::vector<std::string>& ids, OnRecords onRecords, OnFailure onFailure) = 0;

    static void Install(std::shared_ptr<GifSharing> sharing);
    // The installed one, or null.
    static GifSharing* Current();
};
