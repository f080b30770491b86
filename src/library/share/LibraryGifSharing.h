#pragma once

#include "gifcapture/GifSharing.h"

// The GIF preview panel's sharing, done by the GIF library: the share-info store, the share-site
// links and mails, and the GIF service's upload and look-up through the shared client.
class LibraryGifSharing : public GifSharing {
public:
    GifGalleryInfo LoadGifGalleryInfo(const std::string& storeId, const std::string& key) override;
    void SaveGifGalleryDict(const std::string& storeId, const std::string& key, bool isSaved, const std::string& id,
                            const std::string& url, const std::string& bitlyUrl) override;
    void ShareTo(int platform, const std::string& title, const std::string& description, const std::string& imageUrl,
                 const std::string& shareUrl, const std::string& phoneNumber, const std::string& tags) override;
    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) override;
    void Upload(const std::string& gifPath, OnUploaded onUploaded, OnFailure onFailure) override;
    void GetByIds(const std::vector<std::string>& ids, OnRecords onRecords, OnFailure onFailure) override;
};
