/*
 * Sets the flash mode of the camera held in aCamera; SwitchTorch and Release both work through
 * SetFlashMode. Release drops the handle, so a later Open can take a camera again.
 */
#include "camera/torch/EasyAndroidTorch.h"

#include "platform/camera/VideoCaptureTexture.h"

EasyAndroidTorch::EasyAndroidTorch() {
    if (!platform::VideoCaptureTexture::Devices().empty()) Open();
}

void EasyAndroidTorch::Open() {
    // A camera already held is kept, so repeated calls open no second one.
    if (!aCamera) aCamera = platform::LegacyCamera::Open();
}

void EasyAndroidTorch::SetFlashMode(const std::string& mode) {
    if (!aCamera) return;
    platform::LegacyCamera::Parameters parameters = aCamera->GetParameters();
    parameters.flashMode = mode;
    aCamera->SetParameters(parameters);
    if (mode == "torch") aCamera->StartPreview();
    else aCamera->StopPreview();
}

void EasyAndroidTorch::SwitchTorch(bool enable) { SetFlashMode(enable ? "torch" : "off"); }

void EasyAndroidTorch::Release() {
    if (!aCamera) return;
    // Comes first because it needs the camera still open.
    SwitchTorch(false);
    aCamera->Release();
    aCamera.reset();
}
