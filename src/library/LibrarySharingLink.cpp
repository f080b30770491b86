/*
 * Plugs the library's sharing classes into hooks owned by lower layers, which can then call them
 * without including library headers.
 */
#include "library/LibrarySharingLink.h"

#include <memory>

#include "library/share/LibraryGifShareBar.h"
#include "library/share/LibraryGifSharing.h"
#include "library/share/SaveManager.h"
#include "library/share/SocialShareBarTemplate.h"
#include "media/gallery/GalleryShareInfo.h"

namespace LibrarySharingLink {

void Install() {
    SocialShareBarTemplate::Register();
    GifSharing::Install(std::make_shared<LibraryGifSharing>());
    GifShareBar::Install(std::make_shared<LibraryGifShareBar>());
    // The save manager is looked up by storeId at each call, not once at installation.
    GalleryShareInfo::deleteGifGalleryInfo = [](const std::string& storeId, const std::string& key) {
        SaveManager::GetSaveManager(storeId).DeleteGifGalleryInfo(key);
    };
}

}  // namespace LibrarySharingLink
