/*
 * Picks devices out of the snapshot by their runtime type. A running device that is not a camera
 * is passed over, yet the fallback to the first device may return one.
 */
#include "platform/camera/DeviceQuery.h"

namespace platform {

std::shared_ptr<MediaDevice> DeviceQuery::CurrentDevice() const {
    for (const auto& device : m_Devices)
        if (device->IsRunning() && dynamic_cast<CameraDevice*>(device.get())) return device;
    return m_Devices.empty() ? nullptr : m_Devices.front();
}

std::vector<std::shared_ptr<CameraDevice>> DeviceQuery::Cameras() const {
    std::vector<std::shared_ptr<CameraDevice>> cameras;
    for (const auto& device : m_Devices)
        if (auto camera = std::dynamic_pointer_cast<CameraDevice>(device)) cameras.push_back(std::move(camera));
    return cameras;
}

}  // namespace platform
