/*
 * Imitates a phone camera on top of a device from the current camera service. Open picks the
 * device by its index, and the setters change the flash mode or the preview state and then let
 * ApplyTorch work out the torch from both, so their order does not matter. Calls are noted in one
 * log shared by all instances.
 */
#include "platform/share/LegacyCamera.h"

#include "platform/camera/CameraService.h"

namespace platform {
namespace {
std::vector<std::string>& CallLog() {
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

std::unique_ptr<LegacyCamera> LegacyCamera::Open(int cameraId) {
    // Logged before the lookup, so a failed open is recorded too.
    CallLog().push_back("open " + std::to_string(cameraId));
    auto cameras = CameraService::Current().CreateDeviceQuery()->Cameras();
    // With two cameras the numbers 0 and 1 are valid; -1 and 2 give null.
    if (cameraId < 0 || cameraId >= static_cast<int>(cameras.size())) return nullptr;
    return std::unique_ptr<LegacyCamera>(new LegacyCamera(cameras[static_cast<std::size_t>(cameraId)]));
}

LegacyCamera::~LegacyCamera() { Release(); }

void LegacyCamera::SetParameters(const Parameters& parameters) {
    // ApplyTorch uses the device unchecked, so its callers must stop here once the camera is
    // released.
    if (!m_Device) return;
    CallLog().push_back("setFlashMode " + parameters.flashMode);
    m_Parameters = parameters;
    ApplyTorch();
}

void LegacyCamera::StartPreview() {
    if (!m_Device) return;
    CallLog().push_back("startPreview");
    m_Previewing = true;
    ApplyTorch();
}

void LegacyCamera::StopPreview() {
    if (!m_Device) return;
    CallLog().push_back("stopPreview");
    m_Previewing = false;
    ApplyTorch();
}

void LegacyCamera::Release() {
    // The destructor also calls Release; after an explicit one it finds no device and adds no
    // second entry.
    if (!m_Device) return;
    CallLog().push_back("release");
    // The torch must go out before the device pointer is dropped.
    m_Device->TorchEnabled(false);
    m_Device.reset();
    m_Previewing = false;
}

// As on the phone, the torch burns while the preview runs with the flash mode "torch".
void LegacyCamera::ApplyTorch() { m_Device->TorchEnabled(m_Previewing && m_Parameters.flashMode == "torch"); }

const std::vector<std::string>& LegacyCamera::Calls() { return CallLog(); }
void LegacyCamera::ClearCalls() { CallLog().clear(); }

}  // namespace platform
