#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RawImage.h"
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/DeviceQuery.h"

// The device layer of the camera object: the camera list of a device query of the camera-device
// service, which camera is active, the live preview texture shared by every user of the camera, and
// the steps that start, restart and switch it. Each step ends in one start notification (OnStart),
// which shows the texture in rawImage and hands it to m_OnStart; a step that fails (permission
// refused, a camera that does not open) ends in a notification without texture.
//
// The camera starts once, when the object first runs (Start): permission, 0.2 s, another second on
// the first run after an install or update, then the active camera at the stored preview quality.
// The preview texture belongs to the service and is never destroyed here; the devices belong to the
// query. Main thread only; the steps are routines of this component and end with it.
class DrovCamportBase : public engine::Behaviour {
public:
    using StartCallback = std::function<void(engine::Ref<engine::Texture2D> previewTex)>;

    bool camportRequestPermission = true;
    bool useFrontCamera = false;
    bool useTorchAsFlash = false;
    // Indexed by the stored preview quality; an index outside the list reads as its nearest end.
    std::vector<engine::Vector2Int> presetPreviewResolutions{{800, 600}, {1280, 720}, {1920, 1080}};
    engine::Ref<engine::RawImage> rawImage;
    std::shared_ptr<platform::DeviceQuery> deviceQuery;
    std::vector<std::shared_ptr<platform::CameraDevice>> cameras;
    int activeCameraIndex = -1;
    // The texture of the camera that started last, whichever camera object started it.
    static inline engine::Ref<engine::Texture2D> previewTexture;
    bool m_Started = false;
    StartCallback m_OnStart;

    void SetupCameras();
    // The start notification.
    void OnStart(engine::Ref<engine::Texture2D> previewTex);

    // Re-runs the set-up while no camera is active (repeating its no-camera notification).
    std::shared_ptr<platform::CameraDevice> ActiveCamera();
    // Make the first camera of that facing the active one; none (index unchanged) without one.
    std::shared_ptr<platform::CameraDevice> FrontCamera();
    std::shared_ptr<platform::CameraDevice> RearCamera();
    bool IsRearCamera();
    bool TorchSupported();
    bool TorchEnabled();
    void TorchEnabled(bool enabled);
    platform::FlashMode CurrentFlashMode();
    void CurrentFlashMode(platform::FlashMode mode);
    // Judged by the torch when the torch stands in for the flash.
    bool FlashSupported();
    platform::FlashMode ToggleFlashModeAll();
    int GetActiveCameraIndex() const { return activeCameraIndex; }

    // The callback gets 1 when the camera now active faces the front, else 0; a position that is
    // the active one or outside the list does nothing and calls nothing.
    void StartCameraByIndex(int cameraIndex, std::function<void(int)> onSwitchDone = {});
    // With fewer than two cameras: the notification with the current texture at once.
    void SwitchCamera();
    void ReStartPreview(bool reInitCameras = false);
    void StartRunning();
    void StopRunning();
    // Without an active camera the callback gets none at once.
    void CapturePhoto(std::function<void(engine::Ref<engine::Texture2D> capturedPhoto)> onCaptured);
    // For the preview control's tap: focuses on the tapped point, (0, 0) lower left.
    void FocusCamera(const engine::PointerEventData& e);

    // The preset for the stored preview quality, clamped into the list; none for an empty list.
    std::optional<platform::Resolution> PresetPreviewResolution() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine _StartCamport();
    engine::Routine _SwitchCamera();
    engine::Routine _StartCameraByIndex(std::function<void(int)> onSwitchDone);
    engine::Routine _ReStartPreview(std::shared_ptr<platform::CameraDevice> camera);
    // Starts the camera at the preset and gives the notification with what it answered.
    engine::Routine _StartCamera(std::shared_ptr<platform::CameraDevice> camera);
    std::shared_ptr<platform::CameraDevice> CameraAtActiveIndex() const;
    std::shared_ptr<platform::CameraDevice> MakeFirstActive(bool frontFacing);
};
