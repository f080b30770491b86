/*
 * Finds the device's cameras, keeps an index to the active one and runs its preview. Start
 * launches a routine that asks for permission, creates the device query, fills the list and awaits
 * _StartCamera; switching, restarting and resuming go through the same _StartCamera, so the preset
 * is requested before the device runs and OnStart follows. SetupCameras writes the list and the
 * index together, and the torch, flash and photo calls reach the device through ActiveCamera,
 * which may repeat that set-up. The preview texture is static, so instances share the one reported
 * last.
 */
#include "camera/DrovCamportBase.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/core/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "foundation/DebugManager.h"
#include "platform/camera/CameraService.h"

using platform::CameraDevice;
using platform::CameraService;

void DrovCamportBase::Start() { StartRoutine(_StartCamport()); }

engine::Routine DrovCamportBase::_StartCamport() {
    if (camportRequestPermission) {
        auto permission = CameraService::Current().RequestPermission();
        co_await permission;
        if (!permission->Result()) {
            engine::Debug::LogError("[DrovCamportBase] User did not grant camera permissions");
            // As a device without a camera: the screen hears that no preview comes.
            OnStart({});
            co_return;
        }
    }
    co_await engine::WaitForSeconds{0.2f};
    CSVManager* configuration = CSVManager::Instance();
    if (configuration->FirstInstall || configuration->FirstLoginAfterUpdate) co_await engine::WaitForSeconds{1.0f};

    // Created after the permission step, so a refusal leaves deviceQuery as it was, and a later
    // ActiveCamera call without a query ends in a warning and null.
    deviceQuery = CameraService::Current().CreateDeviceQuery();
    SetupCameras();
    std::shared_ptr<CameraDevice> camera = CameraAtActiveIndex();
    // With an empty list SetupCameras has already sent the notification without texture, so the
    // routine ends here without sending a second one.
    if (!camera) co_return;
    co_await _StartCamera(camera);
    // OnStart has just stored the result of the start here; it is null when the camera did not
    // open, and then there is no size to log.
    if (previewTexture)
        engine::Debug::Log("[DrovCamportBase] Started camera preview with resolution " +
                           std::to_string(previewTexture->width()) + "x" + std::to_string(previewTexture->height()));
}

// Picks the first camera whose facing matches useFrontCamera. For a list rear, rear, front the
// index becomes 2 when the front is wanted and 0 otherwise. Without a query the old list and index
// stay untouched and no notification is sent.
void DrovCamportBase::SetupCameras() {
    if (!deviceQuery) {
        DebugManager::LogWarning("Warning!! No Device Found.");
        return;
    }
    cameras = deviceQuery->Cameras();
    // Position 0 is the fallback when no camera has the wanted facing: a device with rear cameras
    // only still gets a preview although useFrontCamera is set. -1 marks an empty list.
    activeCameraIndex = cameras.empty() ? -1 : 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->IsFrontFacing() == useFrontCamera) {
            activeCameraIndex = static_cast<int>(i);
            break;
        }
    }
    // The index is settled before the screen hears of it, so that it reads no stale position.
    if (cameras.empty()) {
        OnStart({});
        DebugManager::LogWarning("Warning!! No Camera Device Found.");
    }
}

// m_Started means that a notification was given, not that a picture is running: it also turns true
// for a null texture. The texture is stored and shown before the callback runs, so a callback that
// reads previewTexture or rawImage finds the new state.
void DrovCamportBase::OnStart(engine::Ref<engine::Texture2D> previewTex) {
    m_Started = true;
    previewTexture = previewTex;
    if (rawImage) rawImage->texture(previewTex.Get());
    if (m_OnStart) m_OnStart(previewTex);
}

// Bounds-checked lookup without side effects, unlike ActiveCamera. The steps that stop or start a
// device by position use it, so they cannot trigger a new set-up halfway.
std::shared_ptr<CameraDevice> DrovCamportBase::CameraAtActiveIndex() const {
    if (activeCameraIndex < 0 || activeCameraIndex >= static_cast<int>(cameras.size())) return nullptr;
    return cameras[static_cast<std::size_t>(activeCameraIndex)];
}

// Tries the index first, then a fresh set-up if the index is -1 or the list is empty, then the
// query's current device. An index of 5 in a list of three skips the set-up and goes straight to
// that last fallback. Callers must expect null.
std::shared_ptr<CameraDevice> DrovCamportBase::ActiveCamera() {
    if (auto camera = CameraAtActiveIndex()) return camera;
    if (activeCameraIndex == -1 || cameras.empty()) {
        SetupCameras();
        if (auto camera = CameraAtActiveIndex()) return camera;
    }
    return deviceQuery ? std::dynamic_pointer_cast<CameraDevice>(deviceQuery->CurrentDevice()) : nullptr;
}

// Moves only the index; no device is stopped or started here, so the running preview stays until a
// caller restarts it. In a list rear, front, front a request for the front gives index 1.
std::shared_ptr<CameraDevice> DrovCamportBase::MakeFirstActive(bool frontFacing) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->IsFrontFacing() == frontFacing) {
            activeCameraIndex = static_cast<int>(i);
            return cameras[i];
        }
    }
    return nullptr;
}

std::shared_ptr<CameraDevice> DrovCamportBase::FrontCamera() { return MakeFirstActive(true); }

std::shared_ptr<CameraDevice> DrovCamportBase::RearCamera() { return MakeFirstActive(false); }

bool DrovCamportBase::IsRearCamera() {
    auto camera = ActiveCamera();
    // No camera counts as a rear one.
    return !camera || !camera->IsFrontFacing();
}

bool DrovCamportBase::TorchSupported() {
    auto camera = ActiveCamera();
    return camera && camera->IsTorchSupported();
}

bool DrovCamportBase::TorchEnabled() {
    auto camera = ActiveCamera();
    return camera && camera->TorchEnabled();
}

void DrovCamportBase::TorchEnabled(bool enabled) {
    if (auto camera = ActiveCamera()) camera->TorchEnabled(enabled);
}

platform::FlashMode DrovCamportBase::CurrentFlashMode() {
    auto camera = ActiveCamera();
    return camera ? camera->GetFlashMode() : platform::FlashMode::Off;
}

void DrovCamportBase::CurrentFlashMode(platform::FlashMode mode) {
    if (auto camera = ActiveCamera()) camera->SetFlashMode(mode);
}

bool DrovCamportBase::FlashSupported() {
    auto camera = ActiveCamera();
    if (!camera) return false;
    return useTorchAsFlash ? camera->IsTorchSupported() : camera->IsFlashSupported();
}

// Flips each flash-capable camera by its own mode, so one that is On and one that is Off trade
// places. The answer is the active camera's mode read after the flip, or Off when it has no flash.
platform::FlashMode DrovCamportBase::ToggleFlashModeAll() {
    for (const auto& camera : cameras) {
        if (!camera->IsFlashSupported()) continue;
        camera->SetFlashMode(camera->GetFlashMode() != platform::FlashMode::On ? platform::FlashMode::On
                                                                              : platform::FlashMode::Off);
    }
    auto active = ActiveCamera();
    return active && active->IsFlashSupported() ? active->GetFlashMode() : platform::FlashMode::Off;
}

std::optional<platform::Resolution> DrovCamportBase::PresetPreviewResolution() const {
    // Has to come before the clamp: an empty list would make last -1, and std::clamp is undefined
    // when the upper bound lies below the lower one.
    if (presetPreviewResolutions.empty()) return std::nullopt;
    const int last = static_cast<int>(presetPreviewResolutions.size()) - 1;
    const int stored = DPlayerPref::LumoraQualitySetting();
    // With the three default presets last is 2: a stored 5 becomes 2 and gives 1920x1080, a stored
    // -1 becomes 0 and gives 800x600.
    const int quality = std::clamp(stored, 0, last);
    if (quality != stored)
        engine::Debug::LogWarning("[DrovCamportBase] The stored preview quality " + std::to_string(stored) +
                                  " is outside 0.." + std::to_string(last) + "; using " + std::to_string(quality));
    const engine::Vector2Int preset = presetPreviewResolutions[static_cast<std::size_t>(quality)];
    return platform::Resolution{preset.x, preset.y};
}

// The camera is taken by value, so the routine holds its own reference while it waits, even if
// SetupCameras replaces the list in the meantime.
engine::Routine DrovCamportBase::_StartCamera(std::shared_ptr<CameraDevice> camera) {
    // Requested before StartRunning, so that the preview starts with it; without presets the
    // device keeps the resolution it has.
    if (auto preset = PresetPreviewResolution()) camera->PreviewResolution(*preset);
    auto started = camera->StartRunning();
    co_await started;
    if (!started->Result()) engine::Debug::LogWarning("[DrovCamportBase] The camera " + camera->Name() + " did not start");
    OnStart(started->Result());
}

void DrovCamportBase::SwitchCamera() {
    if (cameras.size() < 2) {
        OnStart(previewTexture);
        return;
    }
    // Stopped before the index moves, because afterwards the lookup would yield the next camera
    // and leave the old one running.
    if (auto active = CameraAtActiveIndex()) active->StopRunning();
    // Wraps at the end: with two cameras index 1 becomes (1 + 1) % 2 = 0. From -1 the step lands
    // on 0.
    activeCameraIndex = (activeCameraIndex + 1) % static_cast<int>(cameras.size());
    StartRoutine(_StartCamera(CameraAtActiveIndex()));
}

void DrovCamportBase::StartCameraByIndex(int cameraIndex, std::function<void(int)> onSwitchDone) {
    if (cameraIndex == activeCameraIndex || cameraIndex < 0 || cameraIndex >= static_cast<int>(cameras.size())) return;
    if (auto active = CameraAtActiveIndex()) active->StopRunning();
    activeCameraIndex = cameraIndex;
    StartRoutine(_StartCameraByIndex(std::move(onSwitchDone)));
}

engine::Routine DrovCamportBase::_StartCameraByIndex(std::function<void(int)> onSwitchDone) {
    // The index was set by StartCameraByIndex, so the camera is looked up here. m_OnStart is
    // called inside this await and therefore before onSwitchDone.
    co_await _StartCamera(CameraAtActiveIndex());
    if (!onSwitchDone) co_return;
    auto active = ActiveCamera();
    // Tells the facing, not whether the start succeeded. It is read after the wait, so a switch
    // made meanwhile is reflected in the answer.
    onSwitchDone(active && active->IsFrontFacing() ? 1 : 0);
}

void DrovCamportBase::ReStartPreview(bool reInitCameras) {
    if (reInitCameras) {
        // A new query and list also reset the index to the preferred facing, so a camera chosen
        // earlier by a switch is not kept.
        deviceQuery = CameraService::Current().CreateDeviceQuery();
        SetupCameras();
    }
    if (auto camera = ActiveCamera()) StartRoutine(_ReStartPreview(camera));
}

engine::Routine DrovCamportBase::_ReStartPreview(std::shared_ptr<CameraDevice> camera) {
    camera->StopRunning();
    co_await engine::WaitForSeconds{0.1f};
    co_await _StartCamera(camera);
}

void DrovCamportBase::StartRunning() {
    if (auto camera = ActiveCamera()) StartRoutine(_StartCamera(camera));
}

// Index, texture and m_Started stay as they are, so StartRunning can resume the same camera; no
// notification is sent.
void DrovCamportBase::StopRunning() {
    if (auto camera = ActiveCamera()) camera->StopRunning();
}

void DrovCamportBase::CapturePhoto(std::function<void(engine::Ref<engine::Texture2D> capturedPhoto)> onCaptured) {
    auto camera = ActiveCamera();
    if (!camera) {
        if (onCaptured) onCaptured({});
        return;
    }
    // The photo arrives later, perhaps after this component is destroyed, so the callback captures
    // a checkable reference instead of a bare this.
    camera->CapturePhoto([self = engine::Ref<DrovCamportBase>(this), onCaptured = std::move(onCaptured)](
                             engine::Ref<engine::Texture2D> photo) {
        // The photo is the caller's; with its camera object gone nobody takes it.
        if (!self || !onCaptured) {
            engine::Object::Destroy(photo.Get());
            return;
        }
        onCaptured(photo);
    });
}

void DrovCamportBase::FocusCamera(const engine::PointerEventData& e) {
    if (!m_Started || !deviceQuery) return;
    // Asks the query directly instead of ActiveCamera, so a tap never repeats the set-up or its
    // notification.
    auto camera = std::dynamic_pointer_cast<CameraDevice>(deviceQuery->CurrentDevice());
    if (!camera) return;
    engine::GameObject* pressed = e.pointerPress ? e.pointerPress.Get() : e.rawPointerPress.Get();
    auto* rect = pressed ? dynamic_cast<engine::RectTransform*>(pressed->transform()) : nullptr;
    if (!rect) return;
    engine::Vector3 point;
    // Brings the tap into world space on the rectangle's plane, the same space as the corners
    // below; a tap that does not hit the plane is dropped.
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            rect, e.position, engine::RectTransformUtility::EventCamera(rect), point))
        return;
    engine::Vector3 corners[4];  // lower left, upper left, upper right, lower right
    rect->GetWorldCorners(corners);
    // Measured along world x and y, which expects a rectangle aligned with those axes. With
    // corners from (100, 50) to (500, 350) a tap at (200, 200) gives (100 / 400, 150 / 300) =
    // (0.25, 0.5).
    const float width = corners[3].x - corners[0].x, height = corners[1].y - corners[0].y;
    // A collapsed rectangle would make the divisions below divide by zero.
    if (width == 0 || height == 0) return;
    camera->FocusPoint({(point.x - corners[0].x) / width, (point.y - corners[0].y) / height});
}

void DrovCamportBase::OnDestroy() {
    if (!deviceQuery) return;
    if (auto current = deviceQuery->CurrentDevice()) current->StopRunning();
    // Covers the query's other devices; the running check passes over the current one once it has
    // stopped.
    for (const auto& device : deviceQuery->Devices())
        if (device->IsRunning()) device->StopRunning();
}
