#pragma once

#include <functional>
#include <string>

// The GIF library's per-GIF share-info store "SharedGif" as the gallery sees it: the library
// installs the drop at start-up. Until it does there is no share info, so nothing is dropped.
struct GalleryShareInfo {
    static inline const std::string kStoreId = "SharedGif";
    // Drops what the store keeps under the key (a GIF's file name without extension).
    static inline std::function<void(const std::string& storeId, const std::string& key)> deleteGifGalleryInfo;

    static void Delete(const std::string& key) {
        if (deleteGifGalleryInfo) deleteGifGalleryInfo(kStoreId, key);
    }
};
