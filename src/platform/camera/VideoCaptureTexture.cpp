/*
 * Wraps one camera device in a small play, stop and read interface. The constructor looks the
 * device up once by name; playback and picture calls then go to it, or give idle values when it is
 * absent. The requested size and rate are only stored until Play() hands them to the device.
 */
#include "platform/camera/VideoCaptureTexture.h"

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"

namespace platform {

std::vector<VideoCaptureTexture::DeviceInfo> VideoCaptureTexture::Devices() {
    std::vector<DeviceInfo> devices;
    for (const auto& camera : CameraService::Current().CreateDeviceQuery()->Cameras())
        devices.push_back({camera->Name(), camera->IsFrontFacing()});
    return devices;
}

VideoCaptureTexture::VideoCaptureTexture(const std::string& deviceName, int requestedWidth, int requestedHeight,
                                         int requestedFPS)
    : m_DeviceName(deviceName), m_RequestedWidth(requestedWidth), m_RequestedHeight(requestedHeight), m_RequestedFPS(requestedFPS) {
    // The search runs to the end, so of several cameras with the same name the last is taken.
    for (const auto& camera : CameraService::Current().CreateDeviceQuery()->Cameras())
        if (camera->Name() == deviceName) m_Device = camera;
    if (!m_Device) engine::Debug::LogWarning("[VideoCaptureTexture] No camera named '" + deviceName + "'");
}

VideoCaptureTexture::~VideoCaptureTexture() { Stop(); }

void VideoCaptureTexture::Play() {
    // A running camera is left as it is; size and rate are set before the start.
    if (!m_Device || m_Device->IsRunning()) return;
    m_Device->PreviewResolution({m_RequestedWidth, m_RequestedHeight});
    m_Device->FrameRate(m_RequestedFPS);
    m_Device->StartRunning({});
}

void VideoCaptureTexture::Stop() {
    if (m_Device) m_Device->StopRunning();
}

bool VideoCaptureTexture::IsPlaying() const { return m_Device && m_Device->IsRunning(); }

int VideoCaptureTexture::videoRotationAngle() const { return m_Device ? m_Device->FeedRotationAngle() : 0; }

bool VideoCaptureTexture::videoVerticallyMirrored() const { return m_Device && m_Device->FeedVerticallyMirrored(); }

engine::Ref<engine::Texture2D> VideoCaptureTexture::Texture() const {
    return m_Device ? m_Device->PreviewTexture() : engine::Ref<engine::Texture2D>();
}

int VideoCaptureTexture::width() const {
    auto texture = Texture();
    // The texture's own size counts only while the camera runs and has a frame; after a stop the
    // answer is 16 again.
    return IsPlaying() && texture && m_Device->HasFrame() ? texture->width() : kIdleSize;
}

int VideoCaptureTexture::height() const {
    auto texture = Texture();
    return IsPlaying() && texture && m_Device->HasFrame() ? texture->height() : kIdleSize;
}

std::vector<engine::Color32> VideoCaptureTexture::GetPixels32() const {
    auto texture = Texture();
    // Without a texture the result has 16 * 16 = 256 default-constructed pixels, in step with the
    // idle width and height.
    return texture ? texture->GetPixels32() : std::vector<engine::Color32>(kIdleSize * kIdleSize);
}

}  // namespace platform
