/*
 * Lights the flash by opening camera 0, setting its flash mode and starting the preview, and puts
 * it out by stopping and releasing that camera. _isFlashLightOn guards both directions, so a
 * repeated call does nothing. OnDestroy takes the same turn-off path.
 */
#include "camera/torch/AndroidCameraUtility.h"

#include "engine/Debug.h"

namespace {
constexpr const char* kCameraNotAvailable = "[CameraParametersAndroid] Camera not available";
}

void AndroidCameraUtility::TurnOnFlashLight() {
    if (_isFlashLightOn) return;
    // The assignment also destroys the handle left over from the last turn-off.
    camera1 = platform::LegacyCamera::Open(0);
    if (!camera1) {
        engine::Debug::LogError(kCameraNotAvailable);
        return;
    }
    platform::LegacyCamera::Parameters parameters = camera1->GetParameters();
    parameters.flashMode = "torch";
    camera1->SetParameters(parameters);
    camera1->StartPreview();
    _isFlashLightOn = true;
}

// The released camera's handle stays; it does nothing more and the next light opens a new one.
void AndroidCameraUtility::TurnOffFlashLight() {
    if (!_isFlashLightOn) return;
    if (!camera1) {
        engine::Debug::LogError(kCameraNotAvailable);
        return;
    }
    camera1->StopPreview();
    camera1->Release();
    _isFlashLightOn = false;
}

void AndroidCameraUtility::OnDestroy() { TurnOffFlashLight(); }
