#pragma once

#include <memory>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraTypes.h"

namespace platform {

class CameraService;

// The default camera: devices that film the synthetic scene. Their list, facings, flash and torch,
// sizes and ranges are configurable; `latency` is the time from a start to the first frame.
struct SyntheticCameraConfig {
    struct Device {
        CameraDeviceSpec spec;
        std::vector<Resolution> resolutions;
    };
    // Empty means the standard pair: a rear camera with flash and torch, and a front camera.
    std::vector<Device> devices;
    double latency = 0.1;
};

class SyntheticCamera {
public:
    static std::vector<SyntheticCameraConfig::Device> StandardDevices();
    static std::unique_ptr<CameraService> CreateService(SyntheticCameraConfig config);
};

}  // namespace platform
