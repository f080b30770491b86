/*
 * Saves media into a device album and picks media from the device. A save first writes the file
 * under the app's persistent folder and then copies it into the album; the path returned is the
 * app's own file, not the album copy. A pick turns the picker's answer into a string, with a fixed
 * word for a cancelled one, and the texture variant loads an image from that string.
 */
#include "media/MediaStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "imaging/files/FilePathName.h"
#include "media/Medialoom.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/albums/MediaPicker.h"

namespace fs = std::filesystem;

namespace {

// Path callers receive this word in place of a path, and _LoadImage compares against it, so both
// must use the same constant.
constexpr const char* kCancelled = "Cancelled";

platform::MediaKind KindOf(MediaStore::FileType fileType) {
    switch (fileType) {
        case MediaStore::FileType::Video: return platform::MediaKind::Video;
        case MediaStore::FileType::Audio_Android: return platform::MediaKind::Audio;
        // Image leaves the switch for the shared return below, which also serves any value not
        // listed.
        case MediaStore::FileType::Image: break;
    }
    return platform::MediaKind::Image;
}

}  // namespace

std::string MediaStore::SaveImage(engine::Texture2D* texture, const std::string& albumName, ImageFormat imageFormat,
                                  int jpgQuality) {
    if (!texture) return {};
    const bool jpg = imageFormat == ImageFormat::JPG;
    const std::string name = FilePathName::Instance().GetFileNameWithoutExt(false) + (jpg ? ".jpg" : ".png");
    // The quality is held between 50 and 100, so 30 encodes at 50; PNG ignores it.
    const std::vector<std::uint8_t> bytes = jpg ? texture->EncodeToJPG(std::clamp(jpgQuality, 50, 100)) : texture->EncodeToPNG();
    return _Save(bytes, name, albumName, FileType::Image);
}

std::string MediaStore::SaveBytes(std::span<const std::uint8_t> bytes, const std::string& fileExtension,
                                  const std::string& albumName, FileType fileType) {
    // The extension is appended as it stands, so the caller must include the dot.
    return _Save(bytes, FilePathName::Instance().GetFileNameWithoutExt(false) + fileExtension, albumName, fileType);
}

std::string MediaStore::_Save(std::span<const std::uint8_t> bytes, const std::string& fileName,
                              const std::string& albumName, FileType fileType) {
    // Checked before anything is written. Both names become parts of the path below, and empty
    // bytes, such as from a failed encode, must not leave an empty file.
    if (bytes.empty() || !platform::DeviceAlbums::IsValidName(albumName) || !platform::DeviceAlbums::IsValidName(fileName))
        return {};
    const std::string path = (engine::Application::PersistentDataPath() / albumName / fileName).string();
    if (!FilePathName::Instance().WriteBytesToFile(path, bytes)) return {};
    // A refused or failed copy returns an empty string, yet the file written above stays in the
    // persistent folder.
    return _Copy(path, albumName, fileType) ? path : std::string();
}

bool MediaStore::CopyMedia(const std::string& path, const std::string& albumName, FileType fileType) {
    return _Copy(path, albumName, fileType);
}

bool MediaStore::_Copy(const std::string& path, const std::string& albumName, FileType fileType) {
    // Limited access is not enough for copying into an album.
    if (Medialoom::CheckPermission() != Medialoom::Permission::Granted) return false;
    return platform::DeviceAlbums::CopyFile(path, albumName, fs::path(path).filename().string(), KindOf(fileType))
        .has_value();
}

void MediaStore::Pick(int mediaKind, const char* mimeType, PathCallback onPicked) {
    // The number is cast straight to the platform's kind, so the 0, 1 and 2 passed below must keep
    // matching the order of that enum.
    platform::MediaPicker::Instance().Pick(
        {static_cast<platform::MediaKind>(mediaKind), mimeType, ""}, [onPicked](std::optional<fs::path> picked) {
            if (onPicked) onPicked(picked ? picked->string() : std::string(kCancelled));
        });
}

void MediaStore::PickImage(PathCallback onPicked) { Pick(0, "image/*", std::move(onPicked)); }
void MediaStore::PickVideo(PathCallback onPicked) { Pick(1, "video/*", std::move(onPicked)); }
void MediaStore::PickAudio(PathCallback onPicked) { Pick(2, "audio/*", std::move(onPicked)); }

void MediaStore::PickImage(TextureCallback onPicked) {
    // Naming PathCallback selects the path overload, which does the actual picking. The texture
    // callback is also called after a cancel or a failed load, with null.
    PickImage(PathCallback([onPicked](const std::string& answer) {
        engine::Ref<engine::Texture2D> texture = _LoadImage(answer);
        if (onPicked) onPicked(texture.Get());
    }));
}

engine::Ref<engine::Texture2D> MediaStore::_LoadImage(const std::string& answer) {
    if (answer == kCancelled) return nullptr;
    engine::Ref<engine::Texture2D> texture = FilePathName::Instance().LoadImage(answer);
    if (!texture) return nullptr;
    // The picture is rebuilt as RGB24, which has no alpha channel, so transparency is lost.
    engine::Ref<engine::Texture2D> rgb =
        engine::New<engine::Texture2D>(texture->width(), texture->height(), engine::TextureFormat::RGB24, false);
    rgb->SetPixels32(texture->GetPixels32());
    rgb->Apply();
    // The loaded original is released at once, leaving only the RGB copy for the caller.
    engine::Object::DestroyImmediate(texture.Get());
    return rgb;
}
