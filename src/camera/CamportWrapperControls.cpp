// The camera object's controls: zoom and exposure from slider positions, flash and torch, the
// torch as a fake flash, the super scale, and mirroring and turning of the preview.
#include <algorithm>
#include <cmath>

#include "camera/CamportWrapper.h"
#include "engine/core/Waits.h"
#include "foundation/DPlayerPref.h"
#include "platform/SettingsStore.h"
#include "ui/AudioPlayer.h"

float CamportWrapper::SetZoom(float sliderValue, std::function<void()> onZoomNotSupport) {
    auto camera = ActiveCamera();
    if (!camera) {
        if (onZoomNotSupport) onZoomNotSupport();
        return 0;
    }
    const platform::FloatRange range = camera->ZoomRange();
    if (range.max <= 1) {
        if (onZoomNotSupport) onZoomNotSupport();
        return 1;
    }
    _zoomSliderValue = sliderValue;
    const float ratio = range.min + (range.max - range.min) * std::clamp(sliderValue, 0.0f, 1.0f);
    camera->ZoomRatio(ratio);
    return ratio;
}

float CamportWrapper::SetExposureBias(float sliderValue, std::function<void()> onExpoBiasNotSupport) {
    auto camera = ActiveCamera();
    if (!camera) {
        if (onExpoBiasNotSupport) onExpoBiasNotSupport();
        return 0;
    }
    const platform::FloatRange range = camera->ExposureRange();
    if (range.min == range.max) {
        if (onExpoBiasNotSupport) onExpoBiasNotSupport();
        return 0;
    }
    _expoBiasSliderValue = sliderValue;
    const float bias = range.min + (range.max - range.min) * std::clamp(sliderValue, 0.0f, 1.0f);
    camera->ExposureBias(bias);
    return bias;
}

float CamportWrapper::SetSuperScale(float scale) {
    superScale = std::clamp(scale, 0.5f, 1.5f);
    return superScale;
}

void CamportWrapper::SwitchFlashMode() {
    isFlashOnByUser = !isFlashOnByUser;
    platform::SettingsStore::Instance().SetInt(kFlashOnByUserKey, isFlashOnByUser ? 1 : 0);
    RestoreFlashMode_ForCurrentCamera();
}

void CamportWrapper::RestoreFlashMode_ForCurrentCamera() {
    SetFlashMode(isFlashOnByUser ? platform::FlashMode::On : platform::FlashMode::Off);
}

// With the torch standing in for the flash the device flash stays off; the choice acts through
// the fake flash.
void CamportWrapper::SetFlashMode(platform::FlashMode mode) {
    if (!FlashSupported()) return;
    CurrentFlashMode(mode == platform::FlashMode::On && !useTorchAsFlash ? platform::FlashMode::On
                                                                         : platform::FlashMode::Off);
    if (OnSetFlashMode) OnSetFlashMode();
}

void CamportWrapper::SetTorch(bool turnOn) {
    if (!TorchSupported()) return;
    TorchEnabled(turnOn);
    if (OnSetTorch) OnSetTorch();
}

void CamportWrapper::SwitchTorch() {
    isTorchOnByUser = !isTorchOnByUser;
    SetTorch(isTorchOnByUser);
}

void CamportWrapper::RestoreTorch(float delay) {
    if (delay <= 0) {
        SetTorch(isTorchOnByUser);
        return;
    }
    StartRoutine(_RestoreTorch(delay));
}

// The choice is read when the wait ends, so every waiting restore applies the latest one.
engine::Routine CamportWrapper::_RestoreTorch(float delay) {
    co_await engine::WaitForSeconds{delay};
    SetTorch(isTorchOnByUser);
}

engine::Routine CamportWrapper::_CheckFakeFlash(bool isShutterSoundOn, std::function<void()> onComplete) {
    const bool flashChosen = CurrentFlashMode() == platform::FlashMode::On ||
                             (isFlashOnByUser && useTorchAsFlash && !TorchEnabled());
    if (FlashSupported() && flashChosen) {
        SetTorch(true);
        co_await engine::WaitForSeconds{2.0f};
    }
    if (onComplete) onComplete();
    if (isShutterSoundOn) AudioPlayer::Play("shutter3");
    RestoreTorch(0.5f);
    co_await engine::NextFrame{};
}

// The horizontal setting mirrors the window's height and the vertical one its width: the preview
// is shown turned on its side.
void CamportWrapper::FlipHorizontal() {
    const bool rear = IsRearCamera();
    const bool flipped = !(rear ? DPlayerPref::LumoraFlipHorizontal() : DPlayerPref::LumoraFlipHorizontal_FrontCam());
    if (rear) DPlayerPref::LumoraFlipHorizontal(flipped);
    else DPlayerPref::LumoraFlipHorizontal_FrontCam(flipped);
    if (!rawImage) return;
    const engine::Rect window = rawImage->uvRect();
    SetTextureWindow({0, 0, std::trunc(window.width), flipped ? -1.0f : 1.0f});
}

void CamportWrapper::FlipVertical() {
    const bool rear = IsRearCamera();
    const bool flipped = !(rear ? DPlayerPref::LumoraFlipVertical() : DPlayerPref::LumoraFlipVertical_FrontCam());
    if (rear) DPlayerPref::LumoraFlipVertical(flipped);
    else DPlayerPref::LumoraFlipVertical_FrontCam(flipped);
    if (!rawImage) return;
    const engine::Rect window = rawImage->uvRect();
    SetTextureWindow({0, 0, flipped ? -1.0f : 1.0f, std::trunc(window.height)});
}

void CamportWrapper::_SetFlip() {
    const bool rear = IsRearCamera();
    const bool horizontal = rear ? DPlayerPref::LumoraFlipHorizontal() : DPlayerPref::LumoraFlipHorizontal_FrontCam();
    const bool vertical = rear ? DPlayerPref::LumoraFlipVertical() : DPlayerPref::LumoraFlipVertical_FrontCam();
    SetTextureWindow({0, 0, vertical ? -1.0f : 1.0f, horizontal ? -1.0f : 1.0f});
}

void CamportWrapper::_FlipByUVRect(bool checkFlip) {
    if (checkFlip) _SetFlip();
    else SetTextureWindow({0, 0, 1, 1});
}

// A mirror window starts at 0 and runs negative, so a mirrored picture must repeat beyond its edge;
// an upright one is clamped, so that its edges do not blend with the opposite ones.
void CamportWrapper::SetTextureWindow(engine::Rect window) {
    if (!rawImage) return;
    rawImage->uvRect(window);
    if (engine::Texture* texture = rawImage->texture())
        texture->wrapMode(window.width < 0 || window.height < 0 ? engine::TextureWrapMode::Repeat
                                                                : engine::TextureWrapMode::Clamp);
}

void CamportWrapper::ChangePreviewRotation() {
    if (!rawImage) return;
    // Whole degrees as the transform reports them (0 up to 360); the small allowance keeps a turn
    // of 180 that reads back as 179.99998 from counting as 179.
    const int angle = static_cast<int>(std::floor(rawImage->transform()->localEulerAngles().z + 1e-3f));
    float next = 90;
    if (angle == 0) next = 180;
    else if (angle == 180) next = 0;
    else if (angle == 90) next = -90;
    if (!lockPreviewAngle) rawImage->transform()->localEulerAngles({0, 0, next});
}
