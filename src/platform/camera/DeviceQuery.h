#pragma once

#include <memory>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/camera/MediaDevice.h"

namespace platform {

// A snapshot of the service's devices. The devices are shared with the service and outlive the
// query as long as anyone holds them.
class DeviceQuery {
public:
    explicit DeviceQuery(std::vector<std::shared_ptr<MediaDevice>> devices) : m_Devices(std::move(devices)) {}

    const std::vector<std::shared_ptr<MediaDevice>>& Devices() const { return m_Devices; }
    // The first running camera, else the first device; none for an empty query.
    std::shared_ptr<MediaDevice> CurrentDevice() const;
    // The devices that are cameras, in the query's order.
    std::vector<std::shared_ptr<CameraDevice>> Cameras() const;

private:
    std::vector<std::shared_ptr<MediaDevice>> m_Devices;
};

}  // namespace platform
