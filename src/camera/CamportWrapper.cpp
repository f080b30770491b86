// The camera object's creation, start notifications and switching.
#include "camera/CamportWrapper.h"

#include <memory>

#include "engine/core/Waits.h"
#include "foundation/DPlayerPref.h"
#include "foundation/DebugManager.h"
#include "media/CommonPathName.h"
#include "platform/SettingsStore.h"
#include "platform/permissions/PermissionPolicy.h"

using platform::PermissionKind;
using platform::PermissionPolicy;

// Routes start notifications to OnStart, then chooses between no camera, the fallback controller
// and the device service. The callback is set before the choice because the None case calls the
// base's OnStart right away.
void CamportWrapper::Awake() {
    m_OnStart = [this](engine::Ref<engine::Texture2D> previewTex) { OnStart(previewTex); };
    switch (cameraType) {
        case CameraType::None:
            // The empty texture announces a start without a picture.
            DrovCamportBase::OnStart({});
            break;
        case CameraType::WebCamFeed:
            if (webCamDeviceController) {
                webCamDeviceController->enabled(true);
                webCamDeviceController->Setup();
            }
            break;
        case CameraType::Camport:
            if (webCamDeviceController) webCamDeviceController->enabled(false);
            StartRoutine(_RequestPermissions());
            break;
    }
}

// Asked for early so the screen's own dialogs come first; the camera's start asks the service again
// and waits for that answer.
engine::Routine CamportWrapper::_RequestPermissions() {
    PermissionPolicy& permissions = PermissionPolicy::Instance();
    if (RequestCameraPermission && !permissions.IsAuthorized(PermissionKind::Camera))
        permissions.Request(PermissionKind::Camera, {});
    // Keeps the two requests in separate frames; neither answer is awaited here.
    co_await engine::NextFrame{};
    if (RequestMicrophonePermission && !permissions.IsAuthorized(PermissionKind::Microphone))
        permissions.Request(PermissionKind::Microphone, {});
    co_await engine::NextFrame{};
}

// Runs for every start notification and sorts by state: a texture is shown and leads to the
// camera-ready steps, the first call does the one-time set-up, and a pending switch or restart is
// finished last.
void CamportWrapper::OnStart(engine::Ref<engine::Texture2D> previewTex) {
    if (previewTex) {
        if (rawImage) {
            rawImage->texture(previewTex.Get());
            // Applies the window already in use again, so its mirroring carries over to the new
            // texture.
            SetTextureWindow(rawImage->uvRect());
        }
        // Both sides must exceed 100: a 640 x 100 texture is not fitted here and leaves the
        // remembered size as it was.
        if (previewTex->width() > 100 && previewTex->height() > 100) {
            prevWidth = previewTex->width();
            prevHeight = previewTex->height();
            if (imageDisplayHandler && rawImage)
                imageDisplayHandler->SetRawImage(rawImage.Get(), static_cast<float>(prevWidth), static_cast<float>(prevHeight));
        }
        // A fix chain calls _CameraReady itself. Without this test each of its switches would
        // start another chain.
        if (!m_InFixChain) StartRoutine(_CameraSwitchSteps());
    }
    if (!hasOnStarted) {
        hasOnStarted = true;
        // Captures not made by the device service use the torch as their flash.
        if (photoCaptureType != PhotoCaptureMethod::Camport) useTorchAsFlash = true;
        Common::CommonPathName::Instance().GalleryPath(DPlayerPref::LumoraGalleryPath());
        StartRoutine(_SetScreenRatio());
        auto camera = ActiveCamera();
        if (camera) camera->FrameRate(30);
        else cameraType = CameraType::None;
        // Without a camera, or with one that did not start, no camera-ready step follows: the
        // screen hears now that it goes on without a preview.
        if ((!camera || !previewTex) && OnStartedCallback) OnStartedCallback();
    }
    if (cameraSwitching) {
        // Clears cameraSwitching before the callback runs; otherwise a switch asked for by the
        // callback would be ignored.
        _SwitchCameraDone();
        // Copied: the callback may ask for the next switch, which keeps a callback of its own.
        if (auto done = onSwitchDone) done(GetCameraFacingLabel());
    } else if (waitNextFrame) {
        _SwitchCameraDone();
    }
}

// Leads to _CameraReady by the chosen method: after 0.2 s without a fix, or after two or three
// switches made one after the other.
engine::Routine CamportWrapper::_CameraSwitchSteps() {
    if (camFixMethod == CameraFixMethod::NoFix) {
        co_await engine::WaitForSeconds{0.2f};
        _CameraReady();
        co_return;
    }
    const int switches = camFixMethod == CameraFixMethod::DoubleSwitchFix ? 2 : 3;
    // Set before the first wait, so a notification that arrives meanwhile does not begin a second
    // chain.
    m_InFixChain = true;
    co_await engine::WaitForEndOfFrame{};
    for (int i = 0; i < switches; ++i) {
        // A switch asked for meanwhile would make the chain's own one ignored; it goes first.
        engine::WaitWhile otherSwitch{[this] { return cameraSwitching; }};
        co_await otherSwitch;
        // Shared because the callback stays stored in onSwitchDone and can outlive this pass of
        // the loop.
        auto switched = std::make_shared<bool>(false);
        SwitchCamera([switched](const std::string&) { *switched = true; });
        // Named: a braced temporary in the co_await expression is destroyed twice by GCC 12.
        engine::WaitUntil switchDone{[switched] { return *switched; }};
        co_await switchDone;
    }
    m_InFixChain = false;
    _CameraReady();
}

// The screen is told first; the stored flash choice is read and applied after that. Only the value
// 1 means on, and a missing key counts as off.
void CamportWrapper::_CameraReady() {
    if (rawImage) rawImage->texture(previewTexture.Get());
    if (OnStartedCallback) OnStartedCallback();
    isFlashOnByUser = platform::SettingsStore::Instance().GetInt(kFlashOnByUserKey, 0) == 1;
    RestoreFlashMode_ForCurrentCamera();
    _SwitchCameraDone();
}

// Ends a switch, a restart and the ready step alike: clears the flags that mark them as pending,
// then applies the kept slider positions to the camera that is now active.
void CamportWrapper::_SwitchCameraDone() {
    waitNextFrame = false;
    lockPreviewAngle = false;
    cameraSwitching = false;
    SetZoom(_zoomSliderValue);
    SetExposureBias(_expoBiasSliderValue);
    const int width = previewTexture ? previewTexture->width() : 0;
    const int height = previewTexture ? previewTexture->height() : 0;
    // Only a changed size needs a new fit: going from 1280 x 720 to 720 x 1280 refits, while the
    // same size again does not. A missing texture counts as 0 x 0.
    if (width != prevWidth || height != prevHeight) {
        prevWidth = width;
        prevHeight = height;
        RefitToCurrentTexture();
    }
}

// Measures the texture rawImage shows, not previewTexture, so the fit follows what is on screen.
void CamportWrapper::RefitToCurrentTexture() {
    if (!imageDisplayHandler || !rawImage || !rawImage->texture()) return;
    const engine::Texture* texture = rawImage->texture();
    imageDisplayHandler->SetRawImage(rawImage.Get(), static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height()));
}

// The fallback controller carries out its switch and calls back by itself. For the device service
// this only begins the switch; OnStart finishes it when the next start notification comes.
void CamportWrapper::SwitchCamera(std::function<void(const std::string&)> onSwitchDone) {
    if (cameraType == CameraType::WebCamFeed) {
        if (!webCamDeviceController) return;
        webCamDeviceController->SwitchCamera(
            [self = engine::Ref<CamportWrapper>(this), onSwitchDone = std::move(onSwitchDone)](const std::string& label) {
                // The reference is null once this object is destroyed, so a late answer is dropped
                // together with the caller's callback.
                if (!self) return;
                self->_SwitchCameraDone();
                if (onSwitchDone) onSwitchDone(label);
            });
        return;
    }
    if (cameraSwitching) return;
    // Flags and callback are stored before the base call, so a notification sent from within it
    // already finds the switch pending.
    waitNextFrame = true;
    lockPreviewAngle = true;
    cameraSwitching = true;
    this->onSwitchDone = std::move(onSwitchDone);
    DrovCamportBase::SwitchCamera();
}

// Counts from one for the user: the rear camera at index 0 reads "Rear [1]".
std::string CamportWrapper::GetCameraFacingLabel() {
    return std::string(IsRearCamera() ? "Rear [" : "Front [") + std::to_string(activeCameraIndex + 1) + "]";
}

void CamportWrapper::OnStartWithoutPreview() {
    // Stopped before the fallback is set up, so the two do not hold a camera at the same time.
    if (auto camera = ActiveCamera()) camera->StopRunning();
    if (!webCamDeviceController) return;
    // Passed on before Setup, so the fallback is set up with the same facing choice.
    webCamDeviceController->useFrontCamera = useFrontCamera;
    webCamDeviceController->enabled(true);
    webCamDeviceController->Setup();
}

void CamportWrapper::RequestPermission_IOS(std::function<void(bool camera, bool microphone)> onAnswered) {
    StartRoutine(_RequestPermission_IOS(std::move(onAnswered)));
}

engine::Routine CamportWrapper::_RequestPermission_IOS(std::function<void(bool, bool)> onAnswered) {
    PermissionPolicy& permissions = PermissionPolicy::Instance();
    // Asks one at a time: the microphone request waits for the camera's answer, and a kind whose
    // flag is off is skipped.
    for (auto [asked, kind] : {std::pair{RequestCameraPermission, PermissionKind::Camera},
                               std::pair{RequestMicrophonePermission, PermissionKind::Microphone}}) {
        if (!asked) continue;
        auto answered = std::make_shared<bool>(false);
        permissions.Request(kind, [answered](platform::PermissionStatus) { *answered = true; });
        engine::WaitUntil answer{[answered] { return *answered; }};
        co_await answer;
    }
    // Reports the current authorization instead of the collected answers, so a kind that was not
    // asked for still gets its real state.
    if (onAnswered)
        onAnswered(permissions.IsAuthorized(PermissionKind::Camera), permissions.IsAuthorized(PermissionKind::Microphone));
}

void CamportWrapper::OnApplicationPause(bool paused) { StartRoutine(_OnPause(paused)); }

engine::Routine CamportWrapper::_OnPause(bool paused) {
    co_await engine::WaitForSeconds{0.1f};
    // Tested after the wait, so the state 0.1 s after the pause or resume decides. While
    // _checkingPhoto is set, the torch is left alone.
    if (_checkingPhoto) co_return;
    DebugManager::Log(std::string("[CamportWrapper] ") + (paused ? "Paused" : "Resumed") + "; the torch follows the user's choice again");
    RestoreTorch(1);
}

// The camera is looked up and tested after the wait, so one that began running in the meantime is
// not restarted.
engine::Routine CamportWrapper::_CamportPlay(bool hasDelay) {
    if (hasDelay) co_await engine::WaitForSeconds{0.5f};
    else co_await engine::NextFrame{};
    auto camera = ActiveCamera();
    if (camera && !camera->IsRunning()) {
        // Makes the coming start notification end in _SwitchCameraDone although no switch is
        // pending, which brings zoom and exposure back after the restart.
        waitNextFrame = true;
        ReStartPreview(false);
    }
}

// Mirrors _CamportPlay: the test follows the wait, and a missing or already stopped camera is left
// as it is.
engine::Routine CamportWrapper::_CamportPause(bool hasDelay) {
    if (hasDelay) co_await engine::WaitForSeconds{0.5f};
    else co_await engine::NextFrame{};
    auto camera = ActiveCamera();
    if (camera && camera->IsRunning()) camera->StopRunning();
}
