/*
 * Runs a device camera feed, previews it on a UI image or a sprite plane, and writes stills as JPG
 * files. Start chooses the device, folder and first size, then _StartFeed builds the capture
 * texture and _ShowFeed hands it to the target that previewType selects. resWidth and resHeight
 * are shared state: they size the feed when it is opened, the preview image and a rendered photo.
 */
#include "camera/legacy/CameraController.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DateTime.h"
#include "foundation/DebugManager.h"
#include "platform/albums/DeviceAlbums.h"
#include "ui/Tween.h"

namespace {

struct Size {
    int width;
    int height;
};

// Portrait sizes by rising pixel count, one of them square. The wrap limit in _SwitchResolution is
// a plain number, so it has to stay one above the entry count when rows are added or removed.
constexpr std::array<Size, 15> kResolutions{{{480, 640},   {480, 720},   {600, 800},   {720, 1280},  {900, 1440},
                                             {900, 1600},  {1080, 1920}, {1152, 2048}, {1440, 2560}, {1836, 3264},
                                             {2448, 3264}, {2976, 2976}, {2988, 3984}, {2880, 5120}, {2988, 5312}}};
constexpr int kJpgQuality = 95;

// Zero-padded fields from year down to second make the names sort by time. With a four-digit year
// the text takes 19 characters, which fits the buffer with its terminator.
std::string LocalTimeName() {
    const DateTime now = DateTime::LocalNow();
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return name;
}

}  // namespace

void CameraController::Start() {
    const auto devices = platform::VideoCaptureTexture::Devices();
    if (devices.empty()) {
        DebugManager::Log("No devices cameras found");
        return;
    }
    m_DeviceName = devices.front().name;
    fullFolderPath = (platform::DeviceAlbums::Root() / kPhotoFolder).string();
    resWidth = engine::Screen::width();
    resHeight = engine::Screen::height();
    _StartFeed();
}

// The feed is null when Start found no device.
void CameraController::OnDestroy() {
    if (cameraTexture) cameraTexture->Stop();
}

// The old feed is stopped by hand because make_unique constructs the new one before the assignment
// destroys the old.
void CameraController::_StartFeed() {
    if (cameraTexture) cameraTexture->Stop();
    // Crossed, as the feed of a phone held upright is turned on its side.
    cameraTexture = std::make_unique<platform::VideoCaptureTexture>(m_DeviceName, resHeight, resWidth, 30);
    DebugManager::Log("[CameraController] feed " + std::to_string(resHeight) + " x " + std::to_string(resWidth));
    _ShowFeed();
    if (previewType == PreviewType::RawImage) ChangePreviewScaleRatio();
    cameraTexture->Play();
}

// A raw image is given the feed even when it is null, while the plane keeps its sprite in that
// case, since the sprite's rectangle needs the feed's size.
void CameraController::_ShowFeed() {
    engine::Texture2D* feed = cameraTexture ? cameraTexture->Texture().Get() : nullptr;
    if (previewType == PreviewType::RawImage) {
        if (auto* image = rawImage ? rawImage->GetComponent<engine::RawImage>() : nullptr) image->texture(feed);
        return;
    }
    auto* plane = meshRendererPlane ? meshRendererPlane->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (plane && feed)
        plane->sprite(engine::Sprite::Create(feed, {0, 0, static_cast<float>(feed->width()), static_cast<float>(feed->height())},
                                             {0.5f, 0.5f})
                          .Get());
}

// Steps to the next preset before anything else, so each call changes resWidth and resHeight, even
// without a rawImage.
void CameraController::ChangePreviewScaleRatio() {
    _SwitchResolution();
    if (!rawImage) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(rawImage->transform()))
        rect->sizeDelta({static_cast<float>(resWidth), static_cast<float>(resHeight)});
    // Reference side over resolution side: with refH 960 and resHeight 640 the factor is 1.5,
    // which brings 640 back to 960.
    const float byHeight = refH / static_cast<float>(resHeight);
    const float byWidth = refW / static_cast<float>(resWidth);
    const float m = std::max(byHeight, byWidth);
    if (byWidth > byHeight) rawImage->transform()->localScale({m, byHeight, 1});
    else rawImage->transform()->localScale({byWidth, m, 1});
}

// The option counts from 1 and the table from 0: option 4 picks 720 x 1280, and 15 steps to 16,
// which wraps to 1. It must not be negative on entry, or the index leaves the table.
void CameraController::_SwitchResolution() {
    resolutionOption += 1;
    if (resolutionOption >= 16) resolutionOption = 1;
    const Size size = kResolutions[static_cast<std::size_t>(resolutionOption - 1)];
    resWidth = size.width;
    resHeight = size.height;
}

// The size is stepped first because _StartFeed reads it when it opens the feed.
void CameraController::ChangeCaptureResolution() {
    ChangePreviewScaleRatio();
    _StartFeed();
}

void CameraController::TakePhoto() {
    // With an error code create_directories reports failure without throwing; a missing folder
    // then shows up at the stream check after the write.
    std::error_code error;
    if (!fullFolderPath.empty()) std::filesystem::create_directories(fullFolderPath, error);
    engine::Ref<engine::Texture2D> picture;
    if (isRenderTexture) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            DebugManager::LogWarning("[CameraController] No main camera to render");
            return;
        }
        // The target has the current resolution, so the photo's size does not depend on the
        // screen's.
        auto target = engine::New<engine::RenderTexture>(resWidth, resHeight, 24);
        engine::RenderTexture* previous = camera->targetTexture();
        camera->targetTexture(target.Get());
        camera->Render();
        // ReadPixels is given no source, so the target is made active for it. The former active
        // texture and camera target are put back before the target is destroyed, so neither is
        // left pointing at it.
        engine::RenderTexture* active = engine::RenderTexture::active();
        engine::RenderTexture::active(target.Get());
        picture = engine::New<engine::Texture2D>(resWidth, resHeight, engine::TextureFormat::RGB24, false);
        picture->ReadPixels({0, 0, static_cast<float>(resWidth), static_cast<float>(resHeight)}, 0, 0);
        picture->Apply();
        engine::RenderTexture::active(active);
        camera->targetTexture(previous);
        engine::Object::Destroy(target.Get());
    } else {
        engine::Texture2D* feed = cameraTexture ? cameraTexture->Texture().Get() : nullptr;
        if (!feed) return;
        // Sized from the feed, not from resWidth and resHeight, so that the copied pixels match
        // the texture.
        picture = engine::New<engine::Texture2D>(feed->width(), feed->height(), engine::TextureFormat::RGB24, false);
        picture->SetPixels32(feed->GetPixels32());
        picture->Apply();
    }
    const std::vector<std::uint8_t> jpg = picture->EncodeToJPG(kJpgQuality);
    engine::Object::Destroy(picture.Get());
    if (!enableUMSave && !fullFolderPath.empty()) {
        const std::filesystem::path path = std::filesystem::path(fullFolderPath) / (LocalTimeName() + ".jpg");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
        if (!out) DebugManager::LogError("[CameraController] Could not write " + path.string());
    }
    DebugManager::Log("Screenshot saved to: " + fullFolderPath);
}

// Parenting comes first because the position and scale that follow are relative to the parent. The
// scale starts at zero so the tween grows the object into view.
void CameraController::Show(engine::Transform* parent) {
    transform()->SetParent(parent, false);
    transform()->localPosition({320, -480, -100});
    transform()->localScale({0, 0, 0});
    Tween::ScaleTo(gameObject(), {64, 1, 64}, 0.2f);
}

void CameraController::Hide() {
    // The callback can run after Hide has returned, so it captures its own reference by value and
    // checks it before destroying the object.
    engine::Ref<engine::GameObject> self(gameObject());
    Tween::ScaleTo(gameObject(), {1, 1, 1}, 0.2f, [self] {
        if (self) engine::Object::Destroy(self.Get());
    });
}

// The material is not stored: a call made in another preview mode or without a rawImage has no
// later effect.
void CameraController::SetMaterial(engine::Material* material) {
    if (previewType != PreviewType::RawImage || !rawImage) return;
    if (auto* image = rawImage->GetComponent<engine::RawImage>()) image->material(material);
}
