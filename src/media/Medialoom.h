#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/graphics/Texture2D.h"
#include "platform/albums/MediaKind.h"
#include "platform/permissions/Permission.h"

// The bridge between Lumora and the device gallery: the gallery (storage) permission, saving
// pictures, GIFs, videos and audio into named albums (which the gallery then lists), and picking
// one file with the device's picker. The device side is the platform layer: the permission policy,
// the device albums with their media index, and the media picker.
//
// Main thread only. Nothing here blocks: a permission request and a pick answer exactly once,
// later, on the main thread. Saves need the permission granted already (the permission handler
// asks first) and give an empty path otherwise, or when the album cannot be written (logged).
// A saved file never replaces another: a taken name gets the next repeat number (" 2", " 3").
// Wrong arguments throw std::invalid_argument with a fixed message.
class Medialoom {
public:
    Medialoom() = delete;

    enum class Permission { Denied = 0, Granted = 1, Ask = 2, Limited = 3 };
    enum class ImageFormat { JPG = 0, PNG = 1, GIF = 2 };
    enum class MediaType { Image = 0, Video = 1, Audio_Android = 2 };

    using PermissionCallback = std::function<void(Permission)>;
    // The picked file's path, or nothing on cancel, refusal or failure.
    using MediaPickCallback = std::function<void(const std::optional<std::string>& path)>;

    // Settings-store key of the last answer to a request (an int of Permission).
    static constexpr const char* PP_KEY_PERMISSION = "MedialoomPlugin";
    static inline bool Android_NewContentPicker = false;
    static inline bool Android_NewContentPicker_LocalOnly = true;

    // Permission.
    static Permission CheckPermission(bool addOnly_For_IOS = false);
    // Asks the user unless the answer is known; onAnswer (may be empty) runs later, on the main thread.
    static void RequestPermission(PermissionCallback onAnswer, bool addOnly_For_IOS = false);
    // The settings page of a phone; here it says where the answers are kept.
    static void OpenSettings();
    static bool CanOpenSettings() { return true; }
    // There is no phone system underneath: -1, as off the phone.
    static int AndroidAPILevel() { return -1; }
    static int IOSVersion() { return -1; }
    static bool IsMediaPickerBusy() { return false; }
    static void OpenLimitedLibraryPicker_iOS() {}
    static void AllowPickingHeic_iOS(bool) {}

    // Saving; each gives the saved file's full path, or an empty text.
    static std::string SaveBytes(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, MediaType mediaType);
    static std::string SaveBytes(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, bool isImage);
    static std::string SaveVideo(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName);
    static std::string SaveAudioAndroid(std::span<const std::uint8_t> mediaBytes, const std::string& folderName,
                                        const std::string& fileName, const std::string& extensionName);
    // A missing existing file throws std::filesystem::filesystem_error ("File not found at ...").
    static std::string CopyMedia(const std::string& existingMediaPath, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, MediaType mediaType);
    static std::string CopyMedia(const std::string& existingMediaPath, const std::string& folderName,
                                 const std::string& fileName, const std::string& extensionName, bool isImage);
    // JPG or PNG at once; a GIF goes to the GIF converter and into the album when it is written
    // (the converter's path is returned). Quality is clamped to 1..100.
    static std::string SaveImage(engine::Texture2D* texture2d, const std::string& folderName,
                                 const std::string& fileName, ImageFormat imageFormat = ImageFormat::JPG,
                                 int quality = 90);

    // Picking.
    static void PickImage(MediaPickCallback onReceived, const std::string& title = "",
                          const std::string& androidMimeType = "image/*", bool iOS_UsePopup = false,
                          const std::string& iOS_TempFileNameWithoutExtension = "temp",
                          bool pickGifAsStaticImage = false);
    static void PickVideo(MediaPickCallback onReceived, const std::string& title = "",
                          const std::string& androidMimeType = "video/*", bool iOS_UsePopup = false);
    static void PickAudioAndroid(MediaPickCallback onReceived, const std::string& title = "",
                                 const std::string& androidMimeType = "audio/*");
    static void PickImageIOS(MediaPickCallback onReceived, bool iOS_UsePopup = false);
    static void PickVideoIOS(MediaPickCallback onReceived, bool iOS_UsePopup = false);
    // Asks for the permission (granted or limited will do), then lets the user pick.
    static void PickMediaSingle(MediaPickCallback onReceived, MediaType mediaType, const std::string& androidMimeType,
                                const std::string& title, bool iOS_UsePopup = false,
                                const std::string& iOS_TempFileNameWithoutExtension = "temp",
                                bool pickGifAsStaticImage = false);

    // A picture of an album ("Camera" by default), newest first by index, written as
    // "MdlmP_Temp.png" in the cache folder: a thumbnail whose longer side is targetSize, or the
    // whole photo. onReceived gets that path, or nothing.
    static void GetMediaThumbnail(MediaPickCallback onReceived, int mediaType, int mediaIndex = 0, int targetSize = 96,
                                  const std::string& Android_TargetNativeFolderName = "Camera");
    static void GetMediaPhoto(MediaPickCallback onReceived, int mediaType, int mediaIndex = 0,
                              const std::string& Android_TargetNativeFolderName = "Camera");

    // Where a file of that name goes in the album (see the class comment); nothing when the album
    // cannot be made.
    static std::optional<std::filesystem::path> _GetSavePath(const std::string& folderName,
                                                             const std::string& filenameWithExtension,
                                                             bool isAudio_Android);

private:
    static Permission FromStatus(platform::PermissionStatus status);
    static platform::MediaKind KindOf(MediaType mediaType);
    static void CheckNames(const std::string& folderName, const std::string& fileName,
                           const std::string& extensionName);
    // Writes the bytes, or copies the file, at the album's next free name and lists it in the gallery.
    static std::string _SaveInternal(std::span<const std::uint8_t> bytes, const std::filesystem::path* source,
                                     const std::string& folderName, const std::string& fileNameWithExtension,
                                     MediaType mediaType);
    static std::string GetMediaImage(int mediaType, int mediaIndex, int targetSize,
                                     const std::string& nativeFolderName, bool fullPhoto);
    static void FetchMedia(MediaPickCallback onReceived, int mediaType, int mediaIndex, int targetSize,
                           const std::string& nativeFolderName, bool fullPhoto);
};
