// The gallery bridge: saving into albums.
#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/Debug.h"
#include "imaging/files/GifSaving.h"
#include "media/Medialoom.h"
#include "platform/albums/DeviceAlbums.h"

namespace fs = std::filesystem;

namespace {

// Repeat numbers for a taken name; far more than an album of one second's photos can hold.
constexpr int kMaxRepeatNumber = 100000;

}  // namespace

// Image leaves the switch and shares the last return with any value outside the enum.
platform::MediaKind Medialoom::KindOf(MediaType mediaType) {
    switch (mediaType) {
        case MediaType::Video: return platform::MediaKind::Video;
        case MediaType::Audio_Android: return platform::MediaKind::Audio;
        case MediaType::Image: break;
    }
    return platform::MediaKind::Image;
}

// Tests for emptiness only, in the order folder, file, extension, so the first empty one decides
// the message. The save methods call it after their permission check.
void Medialoom::CheckNames(const std::string& folderName, const std::string& fileName,
                           const std::string& extensionName) {
    if (folderName.empty()) throw std::invalid_argument("folderName is null or empty!");
    if (fileName.empty()) throw std::invalid_argument("fileName is null or empty!");
    if (extensionName.empty()) throw std::invalid_argument("extensionName is null or empty!");
}

// Finds a path that is free at this moment but does not create the file, so nothing is reserved:
// two calls without a write between them give the same path.
std::optional<fs::path> Medialoom::_GetSavePath(const std::string& folderName,
                                                const std::string& filenameWithExtension, bool) {
    // A name containing "{0}" goes back as the album gives it, with no search for a repeat number.
    if (filenameWithExtension.find("{0}") != std::string::npos)
        return platform::DeviceAlbums::SavePath(folderName, filenameWithExtension);
    std::optional<fs::path> path = platform::DeviceAlbums::SavePath(folderName, filenameWithExtension);
    if (!path) return std::nullopt;
    // Date-time names repeat after a restart within the same second, or when the clock goes back;
    // the photo already there must stay.
    const fs::path name(filenameWithExtension);
    // The extension keeps its dot and only the last one is split off: "trip.v1.jpg" gives
    // "trip.v1" and ".jpg", so a repeat becomes "trip.v1 2.jpg".
    const std::string stem = name.stem().string(), extension = name.extension().string();
    // Each pass tests the current candidate and, if it is taken, prepares the one numbered n. With
    // "a.jpg" and "a 2.jpg" present, n = 2 rejects the first, n = 3 rejects the second, and n = 4
    // returns "a 3.jpg".
    for (int n = 2; n <= kMaxRepeatNumber; ++n) {
        std::error_code error;
        // Looks at the entry itself without following a link, so a link whose target is gone still
        // counts as a taken name.
        if (!fs::exists(fs::symlink_status(*path, error))) return path;
        // Built from the original stem each time, so the numbers replace one another instead of
        // piling up as "a 2 3.jpg".
        path = path->parent_path() / (stem + " " + std::to_string(n) + extension);
    }
    engine::Debug::LogError("[Medialoom] No free name left for " + filenameWithExtension + " in " + folderName);
    return std::nullopt;
}

// The common end of saving and copying. A non-null source means copy that file and ignore the
// bytes; otherwise the bytes are written.
std::string Medialoom::_SaveInternal(std::span<const std::uint8_t> bytes, const fs::path* source,
                                     const std::string& folderName, const std::string& fileNameWithExtension,
                                     MediaType mediaType) {
    const std::optional<fs::path> path =
        _GetSavePath(folderName, fileNameWithExtension, mediaType == MediaType::Audio_Android);
    // The albums write through a temporary name, so a crash leaves the file whole or absent.
    std::optional<fs::path> saved;
    if (path) {
        // Only the file name is passed on, because the album functions take the folder separately.
        // It may already carry a repeat number, so the name the caller asked for must not be used
        // here.
        const std::string name = path->filename().string();
        saved = source ? platform::DeviceAlbums::CopyFile(*source, folderName, name, KindOf(mediaType))
                       : platform::DeviceAlbums::SaveBytes(folderName, name, bytes, KindOf(mediaType));
    }
    // A missing path and a failed write both end here, with one log entry and an empty result.
    if (!saved) {
        engine::Debug::LogError("[Medialoom] Nothing saved into the album " + folderName);
        return {};
    }
    return saved->string();
}

std::string Medialoom::SaveBytes(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, MediaType mediaType) {
    // Comes before the argument checks: without the permission even empty bytes or names give an
    // empty path instead of an exception.
    if (CheckPermission() != Permission::Granted) return {};
    if (mediaBytes.empty()) throw std::invalid_argument("mediaBytes is null or empty!");
    CheckNames(folderName, fileName, extensionName);
    return _SaveInternal(mediaBytes, nullptr, folderName, fileName + extensionName, mediaType);
}

std::string Medialoom::SaveBytes(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, bool isImage) {
    // The flag knows only image and video; audio has to go through the MediaType form.
    return SaveBytes(mediaBytes, folderName, fileName, extensionName, isImage ? MediaType::Image : MediaType::Video);
}

std::string Medialoom::SaveVideo(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName) {
    // The false selects the overload with isImage, which makes this a video.
    return SaveBytes(mediaBytes, folderName, fileName, extensionName, false);
}

std::string Medialoom::SaveAudioAndroid(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                        const std::string& fileName, const std::string& extensionName) {
    return SaveBytes(mediaBytes, folderName, fileName, extensionName, MediaType::Audio_Android);
}

std::string Medialoom::CopyMedia(const std::string& existingMediaPath, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, MediaType mediaType) {
    // The permission comes first here too, so without it a missing source file goes unreported.
    if (CheckPermission() != Permission::Granted) return {};
    std::error_code error;
    // The error code keeps the test itself from throwing, so a failure shows up as the one
    // exception below. A folder is not a regular file and is reported the same way.
    if (!fs::is_regular_file(existingMediaPath, error))
        throw fs::filesystem_error("File not found at " + existingMediaPath, existingMediaPath,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    CheckNames(folderName, fileName, extensionName);
    const fs::path source(existingMediaPath);
    // The pointer to the local path is good only during this call, which is enough because
    // _SaveInternal finishes its work before it returns.
    return _SaveInternal({}, &source, folderName, fileName + extensionName, mediaType);
}

std::string Medialoom::CopyMedia(const std::string& existingMediaPath, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, bool isImage) {
    return CopyMedia(existingMediaPath, folderName, fileName, extensionName,
                     isImage ? MediaType::Image : MediaType::Video);
}

// JPG and PNG are encoded here and saved through SaveBytes. A GIF is written by the converter
// first and copied into the album from its callback.
std::string Medialoom::SaveImage(engine::Texture2D* texture2d, const std::string& folderName,
                                 const std::string& fileName, ImageFormat imageFormat, int quality) {
    if (!texture2d) throw std::invalid_argument("image is null!");
    // A quality of 0 becomes 1 and 250 becomes 100, which also keeps the GIF value below within 1
    // to 100.
    const int q = std::clamp(quality, 1, 100);
    switch (imageFormat) {
        case ImageFormat::JPG: {
            if (CheckPermission() != Permission::Granted) return {};  // no encoding for nothing
            const std::vector<std::uint8_t> bytes = texture2d->EncodeToJPG(q);
            // SaveBytes checks the permission and the names again; a wrong name is therefore
            // noticed only after the encoding.
            return SaveBytes(bytes, folderName, fileName, ".jpg", true);
        }
        case ImageFormat::PNG: {
            if (CheckPermission() != Permission::Granted) return {};
            const std::vector<std::uint8_t> bytes = texture2d->EncodeToPNG();
            return SaveBytes(bytes, folderName, fileName, ".png", true);
        }
        case ImageFormat::GIF: {
            if (!GifSaving::converter) {
                engine::Debug::LogWarning("[Medialoom] saving a GIF is not available; nothing was saved");
                return {};
            }
            // Checked before the conversion so that a wrong name throws to the caller; inside the
            // callback it would merely be logged.
            CheckNames(folderName, fileName, ".gif");
            // The scale of quality is turned round for the converter: 90 becomes 11, 100 becomes 1
            // and 1 becomes 100. The names are captured by value because the callback outlives
            // this call.
            return GifSaving::converter(
                {texture2d}, texture2d->width(), texture2d->height(), 1, -1, 101 - q,
                [folderName, fileName](int, const std::string& filePath) {
                    // This runs from the main loop, where nobody could catch a vanished file.
                    try {
                        // This is where the permission is checked for a GIF, at the time of the
                        // copy and not when SaveImage was called.
                        CopyMedia(filePath, folderName, fileName, ".gif", true);
                    } catch (const std::exception& error) {
                        engine::Debug::LogError(std::string("[Medialoom] The GIF was not saved: ") + error.what());
                    }
                },
                {}, GifSaving::ResolutionHandle::ResizeKeepRatio);
        }
    }
    return {};
}
