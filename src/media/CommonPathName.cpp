/*
 * Creates the process-wide holder of the media folder names and builds full paths from its fields
 * on each call, so a changed field shows in the next path read.
 */
#include "media/CommonPathName.h"

#include <memory>

#include "engine/Application.h"
#include "platform/albums/DeviceAlbums.h"

Common::CommonPathName& Common::CommonPathName::Instance() {
    // The constructor is private, so std::make_unique could not call it; the local static is built
    // once, on the first call.
    static std::unique_ptr<CommonPathName> instance(new CommonPathName());
    return *instance;
}

// Takes the persistent path once, as a starting value that can be overwritten; the path methods
// below ask for it each time.
Common::CommonPathName::CommonPathName() : GifGalleryDirectory(engine::Application::PersistentDataPath().string()) {}

std::string Common::CommonPathName::ColorSamplePath() const {
    return engine::Application::PersistentDataPath().string() + "/" + ColorSampleFolderName;
}

std::string Common::CommonPathName::LastSavedPhotoThumbnailPath() const {
    return engine::Application::PersistentDataPath().string() + "/LastSavedPhoto";
}

std::string Common::CommonPathName::LastSavedPhotoThumbnailFullFilePath() const {
    return LastSavedPhotoThumbnailPath() + "/LastSavedPhoto.jpg";
}

std::string Common::CommonPathName::GalleryPath() const {
    // The gallery root is the desktop's pictures folder (or $LUMORA_GALLERY_DIR).
    return _GalleryPath.empty() ? platform::DeviceAlbums::Root().string() : _GalleryPath;
}
