#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/DeviceAnswer.h"
#include "platform/camera/DeviceQuery.h"
#include "platform/camera/MediaDevice.h"

namespace platform {

// The camera-device service: the device's cameras, their permission, and the once-per-frame update
// that moves their frames and answers. Which cameras it has comes from its enumerator (synthetic,
// V4L2 or replay, see CameraSelection); the devices are made on the first query and kept.
class CameraService {
public:
    using Enumerator = std::function<std::vector<std::shared_ptr<MediaDevice>>()>;

    CameraService(std::string name, Enumerator enumerate);
    ~CameraService();

    // The service the app uses; the synthetic one until another is installed.
    static CameraService& Current();
    static void Install(std::unique_ptr<CameraService> service);

    const std::string& Name() const { return m_Name; }

    // Asks for the camera permission; true when the user granted it. Answered on a later frame.
    void RequestPermission(std::function<void(bool)> onAnswer);
    std::shared_ptr<DeviceAnswer<bool>> RequestPermission();

    std::shared_ptr<DeviceQuery> CreateDeviceQuery();

    // Moves every device on; the main loop calls it once per frame with the unscaled time.
    void Update(double now);

    // Stops every running device (the app is closing, or the service is replaced).
    void StopAll();

private:
    const std::vector<std::shared_ptr<MediaDevice>>& Devices();

    std::string m_Name;
    Enumerator m_Enumerate;
    double m_Now = 0;  // the time of the last Update
    std::optional<std::vector<std::shared_ptr<MediaDevice>>> m_Devices;
};

}  // namespace platform
