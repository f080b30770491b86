// The camera object's photo flow: capture by one of three methods, the photo shown in place of the
// live preview, the rendered and cropped save into the album, the thumbnail, and the test images.
#include <algorithm>

#include "camera/CamportWrapper.h"
#include "camera/LenscoreManager.h"
#include "engine/graphics/PictureResources.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "media/CommonPermissionHandler.h"
#include "media/capture/ScreenshotHelper.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"

namespace {

// The size handed to _CreateThumbnail for the picture that _onFileSaved receives.
constexpr int kThumbnailSize = 100;
// Must equal the length of TestPhotoNames, which is 20 shapes and one game picture.
// ChangeTestPhotoIndex wraps at this number, so a name added there without raising it would not be
// reached.
constexpr int kTestPhotoCount = 21;

}  // namespace

// The list is built on the first call and kept in a static, so the returned reference stays valid
// for later callers. The order decides which photo an index shows.
const std::vector<std::string>& CamportWrapper::TestPhotoNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* shape :
             {"1x1_1024x1024", "1x1_2048x2048", "3x2_1152x768", "3x2_1920x1280", "3x2_3000x2000", "3x5_768x1280",
              "4x3_800x600", "4x3_1280x960", "4x3_2048x1536", "4x3_3200x2400", "5x3_1280x768", "5x4_1280x1024",
              "16x9_1280x720", "16x9_1920x1080", "16x9_2048x1152", "16x9_2560x1440", "16x9_3554x1999",
              "16x10_1440x900", "16x10_1920x1200", "16x10_2560x1600"})
            list.push_back(std::string("beautiful_drovane_") + shape);
        list.emplace_back("Game_21x9_2560x1080");
        return list;
    }();
    return names;
}

// Stores the callback, then starts one of three captures. Whichever runs, the picture arrives in
// _OnCapturedPhoto through the shared lambda, possibly some frames later, which is why that lambda
// tests self before using the object.
void CamportWrapper::CapturePhoto(bool isShutterSoundOn, std::function<void(bool)> onCaptureBack_) {
    onCaptureBack = std::move(onCaptureBack_);
    engine::Ref<CamportWrapper> self(this);
    auto delivered = [self](engine::Texture2D* photo) {
        if (self) self->_OnCapturedPhoto(photo);
    };
    switch (photoCaptureType) {
        case PhotoCaptureMethod::CameraOnRenderImage:
        case PhotoCaptureMethod::Screenshot: {
            const bool ofCamera = photoCaptureType == PhotoCaptureMethod::CameraOnRenderImage;
            // The capture is the completion step of _CheckFakeFlash: with the flash chosen it
            // starts two seconds after the torch goes on, and the shutter sound and the torch
            // restore follow it.
            StartRoutine(_CheckFakeFlash(isShutterSoundOn, [this, ofCamera, delivered] {
                LenscoreManager* rig = lenscoreManager.Get();
                if (rig) rig->SetCreditInfo("", false);
                if (!ofCamera) {
                    ScreenshotHelper::iCaptureScreen(delivered);
                    return;
                }
                engine::Camera* camera = rig ? rig->m_MainCamera.Get() : nullptr;
                if (!camera) {
                    DebugManager::LogWarning("[CamportWrapper] No rig camera to capture");
                    // A null photo still goes through _OnCapturedPhoto, so the caller waiting on
                    // onCaptureBack gets its answer.
                    delivered(nullptr);
                    return;
                }
                ScreenshotHelper::iCaptureWithCamera(camera, delivered, 0, 0);
            }));
            break;
        }
        case PhotoCaptureMethod::Camport:
            // The device camera takes the photo itself, so this way skips _CheckFakeFlash and
            // plays the sound right after the request, without waiting for the picture.
            DrovCamportBase::CapturePhoto([delivered](engine::Ref<engine::Texture2D> photo) { delivered(photo.Get()); });
            if (isShutterSoundOn) AudioPlayer::Play("shutter3");
            break;
    }
}

// Puts the photo in place of the live preview. With photoIndex at 0 or above a test photo is shown
// instead of the capture; a negative index shows the capture itself.
void CamportWrapper::_OnCapturedPhoto(engine::Texture2D* texture) {
    _checkingPhoto = true;
    engine::Texture2D* shown = texture;
    if (photoIndex >= 0) {
        const auto index = static_cast<std::size_t>(photoIndex);
        // An index beyond the loaded test photos gives null rather than reading past the end.
        shown = index < testPhotos.size() ? testPhotos[index].Get() : nullptr;
        // The capture is not shown: it goes now unless the capture helper keeps it as its result.
        if (texture && texture != ScreenshotHelper::CurrentTexture()) engine::Object::Destroy(texture);
    }
    // Remembered so that _ClearCurrentPhoto can release it once the photo is no longer needed.
    _currentPhoto = shown;
    if (rawImage) rawImage->texture(shown);
    // A copy is called, because the callback may start another capture and so replace
    // onCaptureBack while it is still running.
    if (auto back = onCaptureBack) back(true);
    // Without delay the fitting runs now, up to its refit to the photo's size; the display handler's
    // sizing there puts its own scale on the image, so the photo's scale follows the fitting.
    SetFitPreview([this] { _SetFlip(); }, true, 0);
    if (rawImage) rawImage->transform()->localScale({superScale, superScale, superScale});
}

// Returns from the photo to the live preview. The preview texture goes back on the image before
// _ClearCurrentPhoto, so that the image no longer shows the photo when it is destroyed. The mirror
// window and any turn made by ChangePreviewRotation are undone as well.
void CamportWrapper::OnCheckedPhoto() {
    _checkingPhoto = false;
    if (rawImage) rawImage->texture(previewTexture.Get());
    SetFitPreview([this] { _FlipByUVRect(false); }, true, 0);
    if (rawImage) {
        engine::Vector3 angles = rawImage->transform()->localEulerAngles();
        angles.z = 0;
        rawImage->transform()->localEulerAngles(angles);
    }
    _ClearCurrentPhoto();
    RestoreTorch(1);
}

// The three arguments are kept in members because _FinishSave needs them only after the permission
// request has been answered, which may be later.
void CamportWrapper::SaveCapturedPhoto(std::function<void()> onSaveFlowFinish, bool endPreviewAfterSave,
                                       std::function<void(engine::Ref<engine::Texture2D>)> onFileSaved) {
    _onSaveFlowFinish = std::move(onSaveFlowFinish);
    _endPreviewAfterSave = endPreviewAfterSave;
    _onFileSaved = std::move(onFileSaved);
    switch (photoSaveMethod) {
        case PhotoSaveMethod::SavePreviewTexture:
            // Only a Texture2D can be saved this way. If the image shows another kind of texture
            // the cast gives null, and the save ends as a failed one.
            _SavePhoto(rawImage ? dynamic_cast<engine::Texture2D*>(rawImage->texture()) : nullptr);
            break;
        case PhotoSaveMethod::RenderTextureOrigin: {
            LenscoreManager* rig = lenscoreManager.Get();
            _SaveByRenderTexture(rig ? rig->m_MainCamera.Get() : nullptr);
            break;
        }
    }
}

// Cuts a centred piece of the canvas. Both ratios are height over width, so saveRatio.x belongs to
// the height. On a 1080 x 1920 canvas and screen, 4 : 3 is below 1.778 and gives 1080 x 1440 at
// (0, 240); 21 : 9 is above it and gives 822 x 1920 at (129, 0). Equal ratios keep the whole
// canvas.
engine::RectInt CamportWrapper::SaveCrop(int width, int height, engine::Vector2 saveRatio, engine::Vector2 screenSize) {
    const float r = saveRatio.x / saveRatio.y;
    const float s = screenSize.y / screenSize.x;
    int w2 = width;
    int h2 = height;
    if (r < s) h2 = static_cast<int>(r * static_cast<float>(width));
    else if (r > s) w2 = static_cast<int>(static_cast<float>(height) / r);
    // A ratio against a canvas shaped unlike the screen could ask for more than the canvas holds.
    w2 = std::clamp(w2, 1, std::max(width, 1));
    h2 = std::clamp(h2, 1, std::max(height, 1));
    return {(width - w2) / 2, (height - h2) / 2, w2, h2};
}

void CamportWrapper::_SaveByRenderTexture(engine::Camera* camera) {
    if (!camera) {
        DebugManager::LogWarning("[CamportWrapper] No rig camera to render the photo");
        // Going on with null lets the save flow finish and call its callbacks as after any failed
        // save.
        _SavePhoto(nullptr);
        return;
    }
    engine::Vector2 canvas = previewCanvasRectT ? previewCanvasRectT->rect().size()
                                                : engine::Vector2{static_cast<float>(engine::Screen::width()),
                                                                  static_cast<float>(engine::Screen::height())};
    const int width = std::max(1, static_cast<int>(canvas.x));
    const int height = std::max(1, static_cast<int>(canvas.y));
    auto target = engine::New<engine::RenderTexture>(width, height, 24);
    camera->targetTexture(target.Get());
    // ReadPixels reads from the active render texture, so the target must stay active until the
    // pixels have been copied.
    engine::RenderTexture::active(target.Get());
    const engine::RectInt crop =
        SaveCrop(width, height, CurrentSaveResolutionRatio,
                 {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    camera->Render();
    auto photo = engine::New<engine::Texture2D>(crop.width, crop.height, engine::TextureFormat::RGB24, false);
    photo->ReadPixels({static_cast<float>(crop.x), static_cast<float>(crop.y), static_cast<float>(crop.width),
                       static_cast<float>(crop.height)},
                      0, 0);
    photo->Apply();
    // The target is taken off the camera and out of the active slot before it is destroyed, so
    // neither is left pointing at it.
    camera->targetTexture(nullptr);
    engine::RenderTexture::active(nullptr);
    engine::Object::Destroy(target.Get());
    // The true hands the texture to _SavePhoto, which destroys it after the answer. It is separate
    // from the photo on show, so clearing that one next does not touch it.
    _SavePhoto(photo, true);
    if (_endPreviewAfterSave) _ClearCurrentPhoto();
}

// Asks for storage permission and leaves the writing to _FinishSave. The image format is read
// here, so a setting changed while the request is open does not affect this photo.
void CamportWrapper::_SavePhoto(engine::Ref<engine::Texture2D> texture, bool ownedBySave) {
    const bool jpg = DPlayerPref::LumoraSaveImageFormat() != 0;
    engine::Ref<CamportWrapper> self(this);
    auto answered = [self, texture, ownedBySave, jpg](Medialoom::Permission permission) {
        if (self) self->_FinishSave(texture, jpg, permission == Medialoom::Permission::Granted);
        // Comes after _FinishSave, which still needs the pixels for the file and the thumbnail,
        // and outside the self test, so an owned texture is released even if the object has gone.
        if (ownedBySave && texture) engine::Object::Destroy(texture.Get());
    };
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        DebugManager::LogWarning("[CamportWrapper] No permission handler: the photo is not saved");
        // Answering as denied runs the same ending, so the callbacks and the texture's release are
        // not skipped.
        answered(Medialoom::Permission::Denied);
        return;
    }
    permissions->RequestExternalSDPermission(true, answered, true);
}

// An empty path marks failure throughout: permission denied, no texture, or a write that did not
// succeed.
void CamportWrapper::_FinishSave(engine::Ref<engine::Texture2D> texture, bool jpg, bool granted) {
    std::string path;
    if (!granted) {
        DebugManager::Log("[CamportWrapper] No storage permission: the photo is not saved");
    } else {
        if (texture) path = Common::SaveImageToNativeGallery(texture.Get(), kPhotoAlbum, jpg);
        if (path.empty()) {
            DebugManager::LogError("[CamportWrapper] The photo could not be written into the album");
            if (rawImage) DBubbleMessage::ShowBubble(Locale::t(kSaveFailedLabel), rawImage->transform());
        } else {
            DebugManager::Log("[CamportWrapper] Photo saved to " + path);
        }
    }
    // Runs after a failed or denied save too, so the user is not left on the photo. The camera is
    // started again here only if a finish callback was given.
    if (_endPreviewAfterSave) {
        if (auto finish = _onSaveFlowFinish) {
            finish();
            CamportPlay(true);
        }
    }
    // Only a photo that reached the album is reported.
    if (!path.empty()) {
        if (auto saved = _onFileSaved) saved(_CreateThumbnail(texture.Get(), kThumbnailSize));
    }
}

engine::Ref<engine::Texture2D> CamportWrapper::_CreateThumbnail(engine::Texture2D* texHigh, int size) {
    if (!texHigh) return nullptr;
    return Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(texHigh, size);
}

// Releases the photo according to its owner: test photos stay loaded for the next round, the
// capture helper's result is left to iClear, and anything else is destroyed here.
void CamportWrapper::_ClearCurrentPhoto() {
    engine::Texture2D* photo = _currentPhoto.Get();
    const bool shared = std::any_of(testPhotos.begin(), testPhotos.end(),
                                    [photo](const engine::Ref<engine::Texture2D>& test) { return test.Get() == photo; });
    // The capture helper releases its own result below; every texture goes once.
    if (photo && !shared && photo != ScreenshotHelper::CurrentTexture()) engine::Object::Destroy(photo);
    _currentPhoto = {};
    ScreenshotHelper::iClear(true, true);
    engine::PictureResources::UnloadUnused();
}

// The value -2 means the test photos are not loaded yet. The first call loads them and returns -1,
// which still shows real captures; later calls give 0 to 20 and then -1 again, so the loading is
// not repeated.
int CamportWrapper::ChangeTestPhotoIndex() {
    if (photoIndex == -2) {
        testPhotos.clear();
        for (const std::string& name : TestPhotoNames()) testPhotos.push_back(engine::PictureResources::Load(name));
    }
    photoIndex += 1;
    if (photoIndex >= kTestPhotoCount) photoIndex = -1;
    return photoIndex;
}
