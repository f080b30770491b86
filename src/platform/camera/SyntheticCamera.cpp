/*
 * Builds a camera service whose devices are backed by drawn frames instead of hardware. The
 * configuration is completed first and then copied into the callback, which makes new devices and
 * frame sources on each run.
 */
#include "platform/camera/SyntheticCamera.h"

#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticFrameSource.h"

namespace platform {

std::vector<SyntheticCameraConfig::Device> SyntheticCamera::StandardDevices() {
    SyntheticCameraConfig::Device rear;
    // Facing is set in the spec alone; CreateService hands the same flag to the frame source, so
    // device and picture agree.
    rear.spec = {"Synthetic Rear Camera", false, true, true, {1, 8}, {-2, 2}, {66, 52}};
    rear.resolutions = {{640, 480}, {800, 600}, {1280, 720}, {1920, 1080}, {3264, 2448}};
    SyntheticCameraConfig::Device front;
    front.spec = {"Synthetic Front Camera", true, false, false, {1, 4}, {-2, 2}, {74, 58}};
    front.resolutions = {{640, 480}, {800, 600}, {1280, 720}, {1920, 1080}};
    return {rear, front};
}

std::unique_ptr<CameraService> SyntheticCamera::CreateService(SyntheticCameraConfig config) {
    // Must come before the lambda, which captures its own copy of `config`.
    if (config.devices.empty()) config.devices = StandardDevices();
    return std::make_unique<CameraService>("synthetic", [config] {
        std::vector<std::shared_ptr<MediaDevice>> devices;
        for (const auto& device : config.devices)
            devices.push_back(std::make_shared<CameraDevice>(
                device.spec,
                std::make_unique<SyntheticFrameSource>(device.resolutions, device.spec.frontFacing, config.latency)));
        return devices;
    });
}

}  // namespace platform
