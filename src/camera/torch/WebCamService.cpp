/*
 * Finds the first running camera by a new device query on each call, so no device is remembered
 * between calls. When several run, the query's order decides whose torch is switched.
 */
#include "camera/torch/WebCamService.h"

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"

std::shared_ptr<platform::CameraDevice> WebCamService::RunningCamera() {
    for (const auto& camera : platform::CameraService::Current().CreateDeviceQuery()->Cameras())
        if (camera->IsRunning()) return camera;
    return nullptr;
}

bool WebCamService::IsCameraRunning() const { return RunningCamera() != nullptr; }

void WebCamService::SetTorch(bool on) const {
    auto camera = RunningCamera();
    if (!camera) {
        engine::Debug::LogWarning("[WebCamService] No camera is running; the torch stays as it is");
        return;
    }
    camera->TorchEnabled(on);
}
