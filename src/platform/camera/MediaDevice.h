#pragma once

#include <string>

namespace platform {

// One entry of a device query: a camera, or another kind of media device.
class MediaDevice {
public:
    explicit MediaDevice(std::string name) : m_Name(std::move(name)) {}
    virtual ~MediaDevice() = default;
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    const std::string& Name() const { return m_Name; }
    virtual bool IsRunning() const = 0;
    virtual void StopRunning() = 0;
    // Once per frame, on the main thread, with the unscaled time in seconds.
    virtual void Update(double now) {}

private:
    std::string m_Name;
};

}  // namespace platform
