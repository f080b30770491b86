#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/graphics/Texture2D.h"

namespace platform {

class CameraDevice;

// The generic video-capture feed the app falls back to where it does not drive the camera-device
// service itself: one camera of the current service, named, played and stopped, read back as
// pixels. Until frames arrive it reports the 16 x 16 size of an idle feed.
class VideoCaptureTexture {
public:
    struct DeviceInfo {
        std::string name;
        bool isFrontFacing = false;
    };
    static constexpr int kIdleSize = 16;

    // The cameras of the current camera service.
    static std::vector<DeviceInfo> Devices();

    // An unknown name leaves the feed without a device: it never plays.
    VideoCaptureTexture(const std::string& deviceName, int requestedWidth, int requestedHeight, int requestedFPS);
    ~VideoCaptureTexture();
    VideoCaptureTexture(const VideoCaptureTexture&) = delete;
    VideoCaptureTexture& operator=(const VideoCaptureTexture&) = delete;

    const std::string& DeviceName() const { return m_DeviceName; }
    void Play();
    void Stop();
    bool IsPlaying() const;

    int width() const;
    int height() const;
    // As the camera reports its frames (upright and in the engine's row order for the desktop's
    // cameras); 0 and false without a device.
    int videoRotationAngle() const;
    bool videoVerticallyMirrored() const;

    // What to show: absent until the first frame.
    engine::Ref<engine::Texture2D> Texture() const;
    std::vector<engine::Color32> GetPixels32() const;

private:
    std::string m_DeviceName;
    std::shared_ptr<CameraDevice> m_Device;
    int m_RequestedWidth, m_RequestedHeight, m_RequestedFPS;
};

}  // namespace platform
