#pragma once

#include <string>
#include <vector>

#include "foundation/Common.h"

// The device's gallery viewer and its picture list. On the desktop the viewer is the file manager
// showing the gallery root, the list is the gallery's media index, and sharing goes through the
// share sheet with the file's path.
class Common::AndroidCommon {
public:
    AndroidCommon() = delete;

    // An empty path shows the gallery root; otherwise that folder, when it is one.
    static void OpenGallery(const std::string& folderPath);
    // "file:///" + path of every indexed picture (".png", ".jpg", ".jpeg"), in index order.
    static std::vector<std::string> GetAllGalleryImagePaths();
    // The first of those pictures, or nothing when the gallery holds none.
    static engine::Ref<engine::Texture2D> GetFirstImageFromGallery();
    static void ShareImageWithPath(const std::string& fullFilePath, const std::string& subject,
                                   const std::string& title, const std::string& message);
    static void ShareImageWithImageType(const std::string& fullFilePath, const std::string& title,
                                        const std::string& shareText, ImageType imageType);
};
