/*
 * Wraps a set of decoded pictures as the single device of a camera service. The work sits in a
 * callback given to the service, so files are read when that callback runs, and again on each
 * further run.
 */
#include "platform/camera/ReplayCamera.h"

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayFrameSource.h"

namespace platform {

std::unique_ptr<CameraService> ReplayCamera::CreateService(std::filesystem::path path) {
    return std::make_unique<CameraService>("replay", [path] {
        std::vector<std::shared_ptr<MediaDevice>> devices;
        auto pictures = ReplayFrameSource::LoadPictures(path);
        if (pictures.empty()) {
            engine::Debug::LogError("[ReplayCamera] No PNG, JPEG or GIF picture to replay in " + path.string());
            return devices;
        }
        engine::Debug::Log("[ReplayCamera] Replaying " + std::to_string(pictures.size()) + " pictures from " + path.string());
        CameraDeviceSpec spec{"Replay " + path.filename().string(), false, false, false, {1, 4}, {-2, 2}, {60, 45}};
        // Moving the pictures comes last because the log line above still needs their count.
        devices.push_back(std::make_shared<CameraDevice>(spec, std::make_unique<ReplayFrameSource>(std::move(pictures))));
        return devices;
    });
}

}  // namespace platform
