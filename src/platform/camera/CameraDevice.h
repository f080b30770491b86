#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/graphics/Texture2D.h"
#include "platform/camera/CameraFrameSource.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/DeviceAnswer.h"
#include "platform/camera/MediaDevice.h"
#include "platform/camera/PixelBuffer.h"

namespace platform {

// What a camera offers besides its pictures.
struct CameraDeviceSpec {
    std::string name;
    bool frontFacing = false;
    bool flashSupported = false;
    bool torchSupported = false;
    FloatRange zoomRange{1, 1};
    FloatRange exposureRange{0, 0};
    FieldOfView fieldOfView{60, 45};
    // How the generic video-capture feed of this camera reports its frames: the quarter turn (0, 90,
    // 180 or 270 degrees) that makes them upright, and whether they arrive upside down.
    int feedRotationAngle = 0;
    bool feedVerticallyMirrored = false;
};

// A camera of the camera-device service. Zoom is a centre crop and exposure a gain applied to every
// frame, whatever the source; flash, torch and focus are recorded for the callers to read back.
// The live preview texture belongs to the device: callers show and read it, never destroy it.
// Main thread only; asynchronous answers come from Update, once per frame.
class CameraDevice : public MediaDevice {
public:
    using StartCallback = std::function<void(engine::Ref<engine::Texture2D> preview)>;
    using PhotoCallback = std::function<void(engine::Ref<engine::Texture2D> photo)>;

    CameraDevice(CameraDeviceSpec spec, std::unique_ptr<CameraFrameSource> source);
    ~CameraDevice() override;

    bool IsFrontFacing() const { return m_Spec.frontFacing; }
    bool IsFlashSupported() const { return m_Spec.flashSupported; }
    bool IsTorchSupported() const { return m_Spec.torchSupported; }
    int FeedRotationAngle() const { return m_Spec.feedRotationAngle; }
    bool FeedVerticallyMirrored() const { return m_Spec.feedVerticallyMirrored; }
    FieldOfView GetFieldOfView() const { return m_Spec.fieldOfView; }
    const std::vector<Resolution>& Resolutions() const { return m_Resolutions; }

    // Written before a start; the nearest offered size is kept and read back.
    Resolution PreviewResolution() const { return m_PreviewResolution; }
    void PreviewResolution(Resolution asked);
    Resolution PhotoResolution() const { return m_PhotoResolution; }
    void PhotoResolution(Resolution asked);
    int FrameRate() const { return m_FrameRate; }
    void FrameRate(int framesPerSecond);

    FloatRange ExposureRange() const { return m_Spec.exposureRange; }
    FloatRange ZoomRange() const { return m_Spec.zoomRange; }
    // Values outside the range are clamped into it.
    float ExposureBias() const { return m_ExposureBias; }
    void ExposureBias(float bias);
    float ZoomRatio() const { return m_ZoomRatio; }
    void ZoomRatio(float ratio);

    // Without the hardware the mode stays off and the torch dark.
    FlashMode GetFlashMode() const { return m_FlashMode; }
    void SetFlashMode(FlashMode mode);
    bool TorchEnabled() const { return m_TorchEnabled; }
    void TorchEnabled(bool enabled);
    // x and y from 0 to 1 across the preview, (0, 0) lower left.
    engine::Vector2 FocusPoint() const { return m_FocusPoint; }
    void FocusPoint(engine::Vector2 point);

    bool IsRunning() const override { return m_Running; }
    // Opens the source; the callback gets the preview texture once the first frame is in it. A
    // source that fails to open logs an error and the callback gets an absent texture on the next
    // update, so that a waiting caller learns of the failure.
    void StartRunning(StartCallback onStarted);
    std::shared_ptr<DeviceAnswer<engine::Ref<engine::Texture2D>>> StartRunning();
    void StopRunning() override;
    // A new texture at the photo resolution, owned by the caller, handed over on a later update;
    // an absent one when the camera is not running.
    void CapturePhoto(PhotoCallback onCaptured);
    std::shared_ptr<DeviceAnswer<engine::Ref<engine::Texture2D>>> CapturePhoto();

    void Update(double now) override;

    // Absent until the first frame; afterwards the same texture for every start of this device.
    engine::Ref<engine::Texture2D> PreviewTexture() const { return m_PreviewTexture; }
    int FramesDelivered() const { return m_FramesDelivered; }
    // A frame arrived since the last start.
    bool HasFrame() const { return m_HasFrame; }

private:
    void Adjust(const PixelBuffer& raw, PixelBuffer& out) const;
    void DeliverPhotos(double now);
    void UploadPreview(const PixelBuffer& preview);

    CameraDeviceSpec m_Spec;
    std::unique_ptr<CameraFrameSource> m_Source;
    std::vector<Resolution> m_Resolutions;
    Resolution m_PreviewResolution;
    Resolution m_PhotoResolution;
    int m_FrameRate = 30;
    float m_ExposureBias = 0;
    float m_ZoomRatio = 1;
    FlashMode m_FlashMode = FlashMode::Off;
    bool m_TorchEnabled = false;
    engine::Vector2 m_FocusPoint{0.5f, 0.5f};

    bool m_Running = false;
    bool m_HasFrame = false;
    bool m_AdjustmentChanged = false;
    double m_Now = 0;
    PixelBuffer m_Raw;
    PixelBuffer m_Preview;
    engine::Ref<engine::Texture2D> m_PreviewTexture;
    int m_FramesDelivered = 0;
    std::vector<StartCallback> m_StartCallbacks;
    std::vector<StartCallback> m_FailedStarts;
    std::vector<PhotoCallback> m_PhotoCallbacks;
};

}  // namespace platform
