#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"
#include "platform/camera/VideoCaptureTexture.h"
#include "ui/DImageDisplayHandler.h"

// The fallback camera: a front and a back camera played through the platform's generic
// video-capture feed instead of the camera-device service. The set-up asks for the webcam
// authorisation, finds one device per facing, makes a feed for each and plays the wanted one (the
// other facing when the wanted one is missing). Each frame with a live picture it fits, turns and
// mirrors the preview as the feed reports it: once after a start or switch, and every
// correctSizeInterval seconds when correctAspectRatioOnUpdate is set.
//
// The component owns both feeds; the one not chosen is stopped, never destroyed. Refused
// authorisation or no device leaves it idle. Main thread only.
class WebCamDeviceController : public engine::Behaviour {
public:
    using DeviceInfo = platform::VideoCaptureTexture::DeviceInfo;

    bool useFrontCamera = false;
    bool autoStart = false;
    bool correctAspectRatioOnUpdate = false;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<DImageDisplayHandler> imageDisplayHandler;
    int requestedWidth = 640;
    int requestedHeight = 480;
    int requestedFPS = 30;
    DeviceInfo activeCameraDevice;
    DeviceInfo frontCameraDevice;
    DeviceInfo backCameraDevice;
    bool hasFrontCamera = false;
    bool hasBackCamera = false;
    // One of the two feeds below, or none.
    platform::VideoCaptureTexture* activeCameraTexture = nullptr;
    std::unique_ptr<platform::VideoCaptureTexture> frontCameraTexture;
    std::unique_ptr<platform::VideoCaptureTexture> backCameraTexture;
    engine::Vector3 rotationVector{0, 0, 0};
    engine::Rect defaultRect{0, 0, 1, 1};
    engine::Rect fixedRect{0, 1, 1, -1};
    bool IsPlaying = false;
    bool waitingPreviewUpdate = true;
    float correctSizeInterval = 1;
    float nextCorrectSizeTime = 1;

    void Setup();
    void SetActiveCamera(bool useFrontCam);
    // Plays the other facing; the callback hears "Front" or "Rear" at once, before its frames come.
    void SwitchCamera(std::function<void(const std::string&)> onSwitchDone);
    void CorrectPreviewImage();
    void DefaultPreviewImage();

    // A feed narrower than this has not delivered frames yet.
    static constexpr int kMinimumLiveWidth = 200;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine _Setup();
    void ShowActiveTexture();
    void FitPreview();
};
