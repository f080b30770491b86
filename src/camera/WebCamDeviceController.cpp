/*
 * Opens a front and a rear camera once permission is given, plays one of them and keeps the
 * preview image sized, turned and flipped to suit its feed. Setup starts a routine that finds the
 * devices, makes their textures and ends in SetActiveCamera, which SwitchCamera also uses. Update
 * then waits for the feed to report a usable width before it corrects the preview, once after a
 * switch and otherwise at an interval if that is turned on. The textures belong to the two unique
 * pointers, and activeCameraTexture merely points to the one in use.
 */
#include "camera/WebCamDeviceController.h"

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "foundation/DebugManager.h"
#include "platform/camera/CameraService.h"

using platform::VideoCaptureTexture;

namespace {
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void WebCamDeviceController::Start() {
    if (autoStart) Setup();
}

void WebCamDeviceController::Setup() { StartRoutine(_Setup()); }

engine::Routine WebCamDeviceController::_Setup() {
    auto authorisation = platform::CameraService::Current().RequestPermission();
    co_await authorisation;
    // A refusal ends the routine with IsPlaying untouched and no textures made, so Update has
    // nothing to work on.
    if (!authorisation->Result()) co_return;
    IsPlaying = true;

    const std::vector<DeviceInfo> devices = VideoCaptureTexture::Devices();
    for (const DeviceInfo& device : devices) {
        // The last device of each facing wins: with two rear cameras in the list, the second is
        // the one opened.
        if (device.isFrontFacing) {
            frontCameraDevice = device;
            hasFrontCamera = true;
        } else {
            backCameraDevice = device;
            hasBackCamera = true;
        }
    }
    if (devices.empty()) {
        engine::Debug::Log("[WebCamDeviceController] No devices cameras found");
        DebugManager::Log("No devices cameras found");
        co_return;
    }
    DebugManager::Log(std::string("hasFrontCamera: ") + TrueOrFalse(hasFrontCamera) + " | hasBackCamera: " +
                      TrueOrFalse(hasBackCamera));
    // The engine samples every texture bilinearly; without mip levels that is what trilinear gives.
    if (hasFrontCamera)
        frontCameraTexture = std::make_unique<VideoCaptureTexture>(frontCameraDevice.name, requestedWidth,
                                                                   requestedHeight, requestedFPS);
    if (hasBackCamera)
        backCameraTexture = std::make_unique<VideoCaptureTexture>(backCameraDevice.name, requestedWidth, requestedHeight,
                                                                  requestedFPS);
    SetActiveCamera(useFrontCamera);
}

void WebCamDeviceController::SetActiveCamera(bool useFrontCam) {
    // Falls back to the camera that exists. With a front camera alone, a request for the rear
    // gives !false and so still picks the front; with neither texture made, chosen is empty and
    // the method returns.
    const bool front = useFrontCam ? hasFrontCamera : !hasBackCamera;
    std::unique_ptr<VideoCaptureTexture>& chosen = front ? frontCameraTexture : backCameraTexture;
    std::unique_ptr<VideoCaptureTexture>& other = front ? backCameraTexture : frontCameraTexture;
    if (!chosen) return;
    // Stopped before the chosen one plays, so the two feeds do not run at the same time.
    if (other) other->Stop();
    activeCameraTexture = chosen.get();
    activeCameraDevice = front ? frontCameraDevice : backCameraDevice;
    ShowActiveTexture();
    DebugManager::Log(activeCameraDevice.name + ": Play");
    activeCameraTexture->Play();
}

void WebCamDeviceController::SwitchCamera(std::function<void(const std::string&)> onSwitchDone) {
    // Starts from the device really in use and not from useFrontCamera. On a device with one
    // camera the same one is therefore picked again, and the callback still names the right side.
    SetActiveCamera(!activeCameraDevice.isFrontFacing);
    if (onSwitchDone) onSwitchDone(activeCameraDevice.isFrontFacing ? "Front" : "Rear");
    // The new feed has no usable size yet, so the correction is left to Update. The callback above
    // has already run by then.
    waitingPreviewUpdate = true;
}

void WebCamDeviceController::Update() {
    // Leaving here keeps waitingPreviewUpdate set, so the correction after a switch is delayed
    // until the feed is live and not lost.
    if (!IsPlaying || !activeCameraTexture || activeCameraTexture->width() < kMinimumLiveWidth) return;
    if (waitingPreviewUpdate) {
        waitingPreviewUpdate = false;
        CorrectPreviewImage();
        return;
    }
    if (correctAspectRatioOnUpdate && engine::Time::time() > nextCorrectSizeTime) {
        nextCorrectSizeTime = engine::Time::time() + correctSizeInterval;
        CorrectPreviewImage();
    }
}

// The feed's texture appears with its first frame, so it is handed to the preview again whenever
// the preview is fitted.
void WebCamDeviceController::ShowActiveTexture() {
    if (rawImage && activeCameraTexture) rawImage->texture(activeCameraTexture->Texture().Get());
}

// Passes on the feed's own width and height, without swapping them for a turned picture.
void WebCamDeviceController::FitPreview() {
    ShowActiveTexture();
    if (imageDisplayHandler && rawImage && activeCameraTexture)
        imageDisplayHandler->SetRawImage(rawImage.Get(), static_cast<float>(activeCameraTexture->width()),
                                         static_cast<float>(activeCameraTexture->height()));
}

void WebCamDeviceController::CorrectPreviewImage() {
    if (!activeCameraTexture) return;
    FitPreview();
    // The sign is reversed, so a reported angle of 90 becomes a z rotation of -90.
    rotationVector.z = static_cast<float>(-activeCameraTexture->videoRotationAngle());
    if (!rawImage) return;
    rawImage->transform()->localEulerAngles(rotationVector);
    // Set on each correction, so moving from a mirrored feed to an ordinary one puts the default
    // rectangle back.
    rawImage->uvRect(activeCameraTexture->videoVerticallyMirrored() ? fixedRect : defaultRect);
}

// Fits the preview as CorrectPreviewImage does but ignores the feed's angle and mirroring. A later
// correction from Update replaces this state.
void WebCamDeviceController::DefaultPreviewImage() {
    FitPreview();
    rotationVector = {0, 0, 0};
    if (!rawImage) return;
    rawImage->transform()->localEulerAngles(rotationVector);
    rawImage->uvRect(defaultRect);
}
