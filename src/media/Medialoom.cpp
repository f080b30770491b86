// The gallery bridge: permission, picking and fetching pictures of an album.
#include "media/Medialoom.h"

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "platform/SettingsStore.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/albums/MediaPicker.h"
#include "platform/permissions/PermissionPolicy.h"

namespace fs = std::filesystem;

namespace {

// Lies outside the values of Permission (0 to 3), so a missing entry cannot be mistaken for a
// stored Denied, which is 0.
constexpr int kNoStoredAnswer = -1;
// Each fetch writes to this one name, so a path handed out earlier stops standing for its own
// picture once the next fetch has run. A receiver that needs the picture for longer must load or
// copy it first.
constexpr const char* kScratchFileName = "MdlmP_Temp.png";

int StoredAnswer() {
    return platform::SettingsStore::Instance().GetInt(Medialoom::PP_KEY_PERMISSION, kNoStoredAnswer);
}

}  // namespace

// Folds the policy's states into the four answers of the bridge. Both kinds of refusal become
// Denied, so callers cannot tell a final refusal from one that may be asked again.
Medialoom::Permission Medialoom::FromStatus(platform::PermissionStatus status) {
    switch (status) {
        case platform::PermissionStatus::Granted: return Permission::Granted;
        case platform::PermissionStatus::Limited: return Permission::Limited;
        case platform::PermissionStatus::NotDetermined: return Permission::Ask;
        case platform::PermissionStatus::Denied:
        case platform::PermissionStatus::DeniedForever: return Permission::Denied;
    }
    // Reached only by a value outside the enum, which then counts as a refusal.
    return Permission::Denied;
}

// Looks up the answer without asking the user. The policy decides first; the stored answer matters
// only when the policy says denied.
Medialoom::Permission Medialoom::CheckPermission(bool) {
    const platform::PermissionStatus status = platform::PermissionPolicy::Instance().Status(platform::PermissionKind::Storage);
    // The desktop's policy starts undetermined in every run, whatever was answered before: asking
    // again is what a phone that remembered the answer would come to.
    if (status == platform::PermissionStatus::NotDetermined) return Permission::Ask;
    const Permission permission = FromStatus(status);
    if (permission != Permission::Denied) return permission;
    // A refusal counts as final only if some real answer was stored before. With nothing stored
    // (-1) or Ask (2) the result is Ask; with Denied (0), Granted (1) or Limited (3) stored it is
    // Denied, so an old grant cannot override the policy's present refusal.
    const int stored = StoredAnswer();
    return stored == kNoStoredAnswer || stored == static_cast<int>(Permission::Ask) ? Permission::Ask
                                                                                   : Permission::Denied;
}

// Passes the question to the policy, stores the answer for later calls of CheckPermission, then
// tells the caller. The callback is moved into the lambda because the answer comes after this
// method has returned.
void Medialoom::RequestPermission(PermissionCallback onAnswer, bool) {
    platform::PermissionPolicy::Instance().Request(
        platform::PermissionKind::Storage, [onAnswer = std::move(onAnswer)](platform::PermissionStatus status) {
            const Permission answer = FromStatus(status);
            // Ask means that no decision was made, so it must not replace a stored one. An
            // unchanged answer skips the write and the flush.
            if (answer != Permission::Ask && static_cast<int>(answer) != StoredAnswer()) {
                platform::SettingsStore& store = platform::SettingsStore::Instance();
                store.SetInt(PP_KEY_PERMISSION, static_cast<int>(answer));
                store.Flush();
            }
            // Runs after the store is up to date, so a callback that calls CheckPermission already
            // finds the new answer.
            if (onAnswer) onAnswer(answer);
        });
}

void Medialoom::OpenSettings() {
    engine::Debug::Log(
        "[Medialoom] Lumora's permissions are the answers of the setting LUMORA_PERMISSIONS "
        "(for example \"storage=granted,camera=granted\"); change it there and start Lumora again");
}

void Medialoom::PickImage(MediaPickCallback onReceived, const std::string& title, const std::string& androidMimeType,
                          bool iOS_UsePopup, const std::string& iOS_TempFileNameWithoutExtension,
                          bool pickGifAsStaticImage) {
    PickMediaSingle(std::move(onReceived), MediaType::Image, androidMimeType, title, iOS_UsePopup,
                    iOS_TempFileNameWithoutExtension, pickGifAsStaticImage);
}

void Medialoom::PickVideo(MediaPickCallback onReceived, const std::string& title, const std::string& androidMimeType,
                          bool iOS_UsePopup) {
    PickMediaSingle(std::move(onReceived), MediaType::Video, androidMimeType, title, iOS_UsePopup);
}

void Medialoom::PickAudioAndroid(MediaPickCallback onReceived, const std::string& title,
                                 const std::string& androidMimeType) {
    PickMediaSingle(std::move(onReceived), MediaType::Audio_Android, androidMimeType, title);
}

// Takes the same path as PickImage, but hands the picker an empty MIME type and title, so the
// media kind alone tells it what to offer.
void Medialoom::PickImageIOS(MediaPickCallback onReceived, bool iOS_UsePopup) {
    PickMediaSingle(std::move(onReceived), MediaType::Image, "", "", iOS_UsePopup);
}

void Medialoom::PickVideoIOS(MediaPickCallback onReceived, bool iOS_UsePopup) {
    PickMediaSingle(std::move(onReceived), MediaType::Video, "", "", iOS_UsePopup);
}

// Chains two waits, first for the permission and then for the picker. The type, MIME text and
// title are captured by value because the caller's strings may be gone by the time the first
// answer arrives.
void Medialoom::PickMediaSingle(MediaPickCallback onReceived, MediaType mediaType, const std::string& androidMimeType,
                                const std::string& title, bool, const std::string&, bool) {
    RequestPermission([onReceived = std::move(onReceived), mediaType, androidMimeType, title](Permission answer) {
        // Limited is enough here because the user chooses the file in person; FetchMedia, which
        // reads an album on its own, insists on Granted.
        if (answer != Permission::Granted && answer != Permission::Limited) {
            if (onReceived) onReceived(std::nullopt);
            return;
        }
        platform::MediaPicker::Instance().Pick(
            {KindOf(mediaType), androidMimeType, title}, [onReceived](std::optional<fs::path> picked) {
                // The picker opens even without a callback; its result is then dropped.
                if (!onReceived) return;
                if (picked) onReceived(picked->string());
                else onReceived(std::nullopt);
            });
    });
}

void Medialoom::GetMediaThumbnail(MediaPickCallback onReceived, int mediaType, int mediaIndex, int targetSize,
                                  const std::string& Android_TargetNativeFolderName) {
    FetchMedia(std::move(onReceived), mediaType, mediaIndex, targetSize, Android_TargetNativeFolderName, false);
}

void Medialoom::GetMediaPhoto(MediaPickCallback onReceived, int mediaType, int mediaIndex,
                              const std::string& Android_TargetNativeFolderName) {
    // The size of 0 is a filler: with fullPhoto set, GetMediaImage skips the scaling and does not
    // look at it.
    FetchMedia(std::move(onReceived), mediaType, mediaIndex, 0, Android_TargetNativeFolderName, true);
}

void Medialoom::FetchMedia(MediaPickCallback onReceived, int mediaType, int mediaIndex, int targetSize,
                           const std::string& nativeFolderName, bool fullPhoto) {
    // Everything is captured by value, since the answer comes after the arguments of this call are
    // gone.
    RequestPermission([=](Permission answer) {
        // Tested before GetMediaImage, so that no picture is decoded and written when nobody waits
        // for it.
        if (!onReceived) return;
        const std::string path =
            answer == Permission::Granted ? GetMediaImage(mediaType, mediaIndex, targetSize, nativeFolderName, fullPhoto)
                                          : std::string();
        if (path.empty()) onReceived(std::nullopt);
        else onReceived(path);
    });
}

// Finds the album's picture at mediaIndex, counted from the newest, and rewrites it as a PNG in
// the cache folder. Each failure it checks for gives an empty path, which FetchMedia turns into
// nothing for the receiver.
std::string Medialoom::GetMediaImage(int mediaType, int mediaIndex, int targetSize, const std::string& nativeFolderName,
                                     bool fullPhoto) {
    // Only pictures can be shown as a picture; videos and audio give nothing.
    if (mediaType != static_cast<int>(MediaType::Image) || mediaIndex < 0 ||
        !platform::DeviceAlbums::IsValidName(nativeFolderName))
        return {};
    // The folder name has passed IsValidName by now; keep that check ahead of joining the name to
    // the albums' root.
    const fs::path album = platform::DeviceAlbums::Root() / nativeFolderName;
    std::vector<std::string> extensions{".jpg", ".jpeg", ".png"};
    const auto paths = FilePathName::Instance().GetFilePaths(album.string(), &extensions);
    if (!paths) return {};
    std::vector<std::pair<fs::file_time_type, std::string>> byTime;
    for (const std::string& path : *paths) {
        std::error_code error;
        // The form with an error code does not throw. A file that vanished since the listing gets
        // the smallest possible time and so sorts last, instead of ending the whole fetch.
        byTime.emplace_back(fs::last_write_time(path, error), path);
    }
    // The greater time comes first. Stable, so pictures with the same time keep the order of the
    // listing among themselves.
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Also covers an empty album. With three pictures the valid indices are 0 to 2.
    if (mediaIndex >= static_cast<int>(byTime.size())) return {};

    engine::Ref<engine::Texture2D> picture = FilePathName::Instance().LoadImage(byTime[mediaIndex].second);
    if (!picture) return {};
    // A thumbnail request with a size of 0 or less falls through and gives the picture unscaled.
    if (!fullPhoto && targetSize > 0) {
        engine::Ref<engine::Texture2D> small = Rastel::ImageResizeAndRotate::ResizeAndRotate(picture.Get(), targetSize);
        // The full picture is released before the scaled one is tested, so a failed resize does
        // not leave it behind.
        engine::Object::DestroyImmediate(picture.Get());
        picture = small;
        if (!picture) return {};
    }
    const std::string scratch = (engine::Application::TemporaryCachePath() / kScratchFileName).string();
    const bool written = FilePathName::Instance().WriteBytesToFile(scratch, picture->EncodeToPNG());
    // The pixels are in the file by now, or the write has failed; either way the texture is no
    // longer needed.
    engine::Object::DestroyImmediate(picture.Get());
    return written ? scratch : std::string();
}
