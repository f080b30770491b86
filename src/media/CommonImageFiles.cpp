// Common's image-file operations: loading, sprites, JPG files and saving into the device gallery.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "foundation/Common.h"
#include "imaging/files/FilePathName.h"
#include "media/Medialoom.h"

namespace fs = std::filesystem;

namespace {

// Photos written to a folder and those sent to the gallery share this value; thumbnails use the
// lower one for smaller files.
constexpr int kPhotoQuality = 90;
constexpr int kThumbnailQuality = 75;

}  // namespace

std::string Common::_GetDataPath(DataPathType dataPathType) {
    switch (dataPathType) {
        case DataPathType::PersistentDataPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::PersistentDataPath);
        case DataPathType::TemporaryCachePath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::TemporaryCachePath);
        case DataPathType::StreamingAssetsPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::StreamingAssetsPath);
        case DataPathType::DataPath: return FilePathName::Instance().GetAppPath(FilePathName::AppPath::DataPath);
    }
    // Only a value outside the enumerators above gets here. A new DataPathType needs its own case,
    // or its callers receive an empty path.
    return {};
}

std::string Common::MimeType(ImageType imageType) {
    switch (imageType) {
        case ImageType::JPG: return "image/jpeg";
        case ImageType::PNG: return "image/png";
        case ImageType::GIF: return "image/gif";
    }
    // As with the data paths, an unlisted type yields an empty string, which a share request would
    // then carry as its content type.
    return {};
}

engine::Ref<engine::Sprite> Common::ConvertTexture2DToSprite(engine::Texture2D* originTexture,
                                                             bool createNewTextureForSprite) {
    if (!originTexture) return nullptr;
    engine::Texture2D* texture = originTexture;
    if (createNewTextureForSprite) {
        // The copy has the size of the original but is always ARGB32, whatever format the original
        // had. The last argument asks for no mipmaps.
        engine::Ref<engine::Texture2D> copy = engine::New<engine::Texture2D>(
            originTexture->width(), originTexture->height(), engine::TextureFormat::ARGB32, false);
        copy->SetPixels32(originTexture->GetPixels32());
        copy->Apply();
        texture = copy.Get();
    }
    // Without the copy, the sprite is made from the caller's own texture.
    return FilePathName::Instance().Texture2DToSprite(texture);
}

engine::Ref<engine::Texture2D> Common::GetImageByPath(const std::string& fullFilePath) {
    return FilePathName::Instance().LoadImage(fullFilePath);
}

std::optional<std::vector<std::uint8_t>> Common::GetFileBytesByPath(const std::string& fullFilePath) {
    return FilePathName::Instance().ReadFileToBytes(fullFilePath);
}

// Picks the most recently written file among the listed paths and loads it. There is no extension
// test at this level, so the newest listed file is the one tried, and an older picture is not a
// fallback when it fails to load.
engine::Ref<engine::Texture2D> Common::GetLastImageUnderDirectory(const std::string& directory) {
    const auto paths = FilePathName::Instance().GetFilePaths(directory);
    // A listing that failed and a listing that is empty both end as "no image"; front() below
    // needs at least one entry.
    if (!paths || paths->empty()) return nullptr;
    std::vector<std::pair<fs::file_time_type, std::string>> byTime;
    for (const std::string& path : *paths) {
        std::error_code error;
        // When the time cannot be read, the call returns the smallest file time, so such a file
        // sorts behind those with a real time instead of ending the search. With times 10, 30, 30
        // the first of the two 30s wins.
        byTime.emplace_back(fs::last_write_time(path, error), path);
    }
    // Newest first; files of the same time keep the listing order.
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return GetImageByPath(byTime.front().second);
}

// Uses units of 1024 * 1024, so 3145728 bytes give 3.0. This file_size overload throws
// filesystem_error when the size cannot be read, so the path must name an existing file.
float Common::GetFileSizeInMB(const std::string& fullFilePath) {
    return static_cast<float>(fs::file_size(fullFilePath)) / 1024.0f / 1024.0f;
}

bool Common::SaveImageToPath(engine::Texture2D* texture, const std::string& fullFolderPath,
                             const std::string& fileName, bool isThumbnail) {
    if (!texture) {
        engine::Debug::LogError("[Common] SaveImageToPath without a texture");
        return false;
    }
    FilePathName& files = FilePathName::Instance();
    // The folder is prepared before the write, so callers may name one that is not there yet.
    files.CheckToCreateDirectory(fullFolderPath);
    // A thumbnail's name is used as given, so its caller must include the extension; a photo named
    // "a" becomes "a.jpg". The bytes are JPG in both cases.
    const std::string target = fullFolderPath + "/" + fileName + (isThumbnail ? "" : ".jpg");
    return files.WriteBytesToFile(target, texture->EncodeToJPG(isThumbnail ? kThumbnailQuality : kPhotoQuality));
}

bool Common::SaveImageToDataPath(engine::Texture2D* texture, const std::string& folderName,
                                 const std::string& fileName, DataPathType dataPathType, bool isThumbnail) {
    // folderName goes below the chosen root; null textures and the naming rule are left to
    // SaveImageToPath.
    return SaveImageToPath(texture, _GetDataPath(dataPathType) + "/" + folderName, fileName, isThumbnail);
}

std::string Common::SaveImageToNativeGallery(engine::Texture2D* tex2D, const std::string& folderName, bool saveAsJpg) {
    FilePathName& files = FilePathName::Instance();
    // The name is generated with the extension that fits the format passed below; the two choices
    // must stay in step. The quality is passed for PNG as well.
    const std::string fileName = saveAsJpg ? files.GetJpgFileName() : files.GetPngFileName();
    return Medialoom::SaveImage(tex2D, folderName, fileName,
                                saveAsJpg ? Medialoom::ImageFormat::JPG : Medialoom::ImageFormat::PNG, kPhotoQuality);
}

void Common::DeleteFileAtPath(const std::string& fullFilePath) { FilePathName::Instance().DeleteFile(fullFilePath); }
