/*
 * Opens the gallery folder, lists the indexed pictures as file addresses and hands a picture to
 * the share sheet. The first-image lookup is built on the list: it takes the front address, turns
 * it back into a path and loads that. Both share methods fill a request and move it into the
 * current sheet, but only one of them tests the file first. No state is kept here, so each listing
 * reads the index again.
 */
#include "media/AndroidCommon.h"

#include <filesystem>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "imaging/files/FilePathName.h"
#include "platform/UrlOpener.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/share/ShareSheet.h"

namespace fs = std::filesystem;

namespace {

// The third slash is the root of an absolute path, so the listing appends a path without its
// leading slash and the loader puts one back.
constexpr const char* kFileAddressPrefix = "file:///";

}  // namespace

void Common::AndroidCommon::OpenGallery(const std::string& folderPath) {
    const fs::path folder = folderPath.empty() ? platform::DeviceAlbums::Root() : fs::path(folderPath);
    // The error_code overloads keep a failed create or lookup from throwing; the code itself is
    // not read.
    std::error_code error;
    // A fresh install has no gallery root yet; the viewer still opens on it, empty.
    if (folderPath.empty()) fs::create_directories(folder, error);
    platform::UrlOpener::Current()->OpenFolder(fs::absolute(folder, error));
}

std::vector<std::string> Common::AndroidCommon::GetAllGalleryImagePaths() {
    std::vector<std::string> paths;
    const fs::path root = platform::DeviceAlbums::Root();
    for (const platform::DeviceAlbums::IndexEntry& entry : platform::DeviceAlbums::ReadIndex()) {
        if (entry.kind != platform::MediaKind::Image) continue;
        const std::string extension = engine::AsciiCase::ToLower(fs::path(entry.file).extension().string());
        // Being indexed as an image is not enough: "a.JPG" passes because it was lowered first,
        // while "a.gif" is left out.
        if (extension != ".png" && extension != ".jpg" && extension != ".jpeg") continue;
        paths.push_back(kFileAddressPrefix + (root / entry.album / entry.file).relative_path().string());
    }
    return paths;
}

engine::Ref<engine::Texture2D> Common::AndroidCommon::GetFirstImageFromGallery() {
    const std::vector<std::string> paths = GetAllGalleryImagePaths();
    if (paths.empty()) return nullptr;
    // The list holds addresses; the file is the path behind the prefix.
    return FilePathName::Instance().LoadImage("/" + paths.front().substr(std::string(kFileAddressPrefix).size()));
}

void Common::AndroidCommon::ShareImageWithPath(const std::string& fullFilePath, const std::string& subject,
                                               const std::string& title, const std::string& message) {
    std::error_code error;
    // A missing path, a folder or a failed lookup all give false here instead of an exception.
    const bool exists = fs::is_regular_file(fullFilePath, error);
    engine::Debug::Log(std::string("File exist : ") + (exists ? "True" : "False"));
    platform::ShareRequest request;
    request.subject = subject;
    request.chooserTitle = title;
    request.body = message;
    request.contentType = "image/*";
    // Without the file the request still goes out, carrying the subject and the message alone.
    if (exists) request.file = fullFilePath;
    platform::ShareSheet::Current()->Share(std::move(request));
}

void Common::AndroidCommon::ShareImageWithImageType(const std::string& fullFilePath, const std::string& title,
                                                    const std::string& shareText, ImageType imageType) {
    platform::ShareRequest request;
    request.subject = title;
    request.body = shareText;
    request.contentType = MimeType(imageType);
    request.file = fullFilePath;  // a path: the share sheet leaves out a file that is not there
    platform::ShareSheet::Current()->Share(std::move(request));
}
